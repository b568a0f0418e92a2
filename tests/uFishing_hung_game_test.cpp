// Tests of a game that does not answer: it gets no input while hung, and plays on once it wakes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/run_timing.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Pass;
using sim::Rig;

TEST(HungGame, GetsNothingWhileItDoesNotAnswerAndOneActionAPassOnceItWakes) {
  Rig rig;
  rig.Show({Pass::Key1});
  rig.desktop.SetGameHung(true);
  constexpr std::uint64_t kWakesAt = 10'000;
  // Passes of 700 ms (600 and the answer's 100) until 10 500, then 600 ms ones with a tap each.
  constexpr std::uint64_t kHungPassMs = sim::kHungTapPassMs;
  constexpr std::uint64_t kWithheld = (kWakesAt + kHungPassMs - 1) / kHungPassMs;  // 15
  constexpr std::uint64_t kSentAt = kWithheld * kHungPassMs;                       // 10 500
  rig.desktop.At(kWakesAt, [&] { rig.desktop.SetGameHung(false); });
  rig.ClearFlagAt(kSentAt + sim::kTapPassMs - 100);  // in the first pass awake: one tap
  rig.Run();
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{kSentAt, kSentAt + timing::kTapHoldMs}));
  std::size_t asked = 0;
  for (const sim::MessageRecord& message : rig.desktop.Messages()) {
    EXPECT_EQ(message.message, win::kWmNull);
    EXPECT_EQ(message.flags, win::kSmtoAbortIfHung);
    EXPECT_EQ(message.timeoutMs, timing::kAnswerTimeoutMs);
    ++asked;
  }
  EXPECT_EQ(asked, kWithheld + 1);  // one before each action: 15 withheld, one sent
}

TEST(HungGame, GetsNoDoubleClickEither) {
  for (Pass pass : {Pass::LeftClick, Pass::RightClick}) {
    SCOPED_TRACE(pass == Pass::LeftClick ? "left" : "right");
    Rig rig;
    rig.desktop.MoveGameWindow({0, 0, 400, 200});
    rig.desktop.MovePointer({200, 100});
    rig.Show({pass});
    rig.desktop.SetGameHung(true);
    rig.ClearFlagAt(1);
    rig.Run();
    EXPECT_TRUE(rig.MouseFlags().empty());
    ASSERT_FALSE(rig.desktop.Messages().empty());  // it was asked, and did not answer
    EXPECT_EQ(rig.desktop.Messages().front().message, win::kWmNull);
  }
}

}  // namespace
