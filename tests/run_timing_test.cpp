// The totals the game relies on, computed from engine/run_timing.h and the probe table: a
// deliberate change of a pause or a wait fails here first, with the figure it changes. The
// other timing tests write their schedules from the same header.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/run_timing.h"
#include "support/pass_times.h"

namespace {

using namespace timing;

TEST(RunTiming, WorkerPassesTakeWhatTheGameExpects) {
  EXPECT_EQ(sim::kEmptyPassMs, 500u);
  EXPECT_EQ(sim::kTapPassMs, 600u);     // a key tapped (1)
  EXPECT_EQ(sim::kSwitchPassMs, 600u);  // a key pressed after another key (Q, E)
  EXPECT_EQ(kDoubleClickMs, 200u);      // a double click's presses
  EXPECT_EQ(sim::kRightPassMs, 2200u);
  EXPECT_EQ(sim::kLeftPassMs, 5700u);
  // A double click withheld takes its presses and the pass's end, not its row's waits.
  EXPECT_EQ(sim::kWithheldClickPassMs, 700u);
  EXPECT_EQ(sim::DoubleClickTimes(0), (std::vector<std::uint64_t>{0, 50, 150, 200}));
  EXPECT_EQ(sim::kHeldPassMs, 500u);      // the interface out of sight, or a resize's search
  EXPECT_EQ(sim::kKeyAgainPassMs, 500u);  // a key pressed again while it is down
  EXPECT_EQ(sim::kHungTapPassMs, 700u);   // a tap withheld from a game that does not answer
}

TEST(RunTiming, WorkerWaitsForTheGameAndTheExit) {
  EXPECT_EQ(kAnswerTimeoutMs, 100u);  // each action's question to the game
  EXPECT_EQ(kResizeSearches, 7);      // the first search and six more, one a pass
  EXPECT_EQ((kResizeSearches - 1) * kWaitMs, 3000u);
  EXPECT_EQ(kExitGrace, std::chrono::milliseconds(250));
  EXPECT_GT(kExitGrace, std::chrono::milliseconds(kDoubleClickMs));  // outlasts one click
}

TEST(RunTiming, CommandWaitsForTheGameAndTheWorker) {
  EXPECT_EQ(kStopWaitMs, 1500u);
  EXPECT_EQ(sim::kStartWaitsMs, 1600u);  // a start on a game that answers
  EXPECT_EQ(kActivationTimeoutMs, 300u);
  // A start on a hung game: each of the three activation messages times out.
  EXPECT_EQ(kAfterForegroundMs + 3 * kActivationTimeoutMs + kAfterActivationMs, 2500u);
  EXPECT_EQ(kWorkerPollMs, 10u);
}

}  // namespace
