// Tests of the record of a run: the command's start begins it and its stop ends it, and only the
// first end of a run counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/run_record.h"
#include "engine/run_text.h"
#include "engine/run_timing.h"
#include "engine/status_texts.h"
#include "support/command_rig.h"

namespace {

// Feeds millisecond clock values to the timer, the run record and the text functions, so runs of
// many hours are checked without waiting for them. The timer cases pass the clock in directly, and
// the record cases read it from the simulated desktop while the command starts and stops a run.
// The text cases build their facts by hand, so a failure there points at the wording and not at
// the timer or the record.
constexpr std::uint64_t kMinute = 60'000;

TEST(RunRecord, TheCommandsStartBeginsItAndItsStopEndsItAtTheClick) {
  sim::CommandRig rig;
  rig.PlantSignature(5, 5);
  rig.state.Input.BeginAction();  // an action of an earlier run is not this run's
  rig.state.Input.EndAction();
  EXPECT_EQ(rig.state.Run.Facts(0, 1).phase, RunFacts::Phase::None);
  rig.command.Invoke();
  ASSERT_TRUE(rig.state.FishingActive);
  const std::uint64_t started = rig.desktop.Now();
  rig.state.Input.BeginAction();
  rig.state.Input.EndAction();
  rig.desktop.Sleep(65'000);
  RunFacts facts = rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent());
  EXPECT_EQ(facts.phase, RunFacts::Phase::Running);
  EXPECT_EQ(facts.elapsedMs, 65'000u);
  EXPECT_EQ(facts.actions, 1u);

  rig.command.Invoke();  // the stop: its 1500 ms wait is not fishing
  facts = rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent());
  EXPECT_EQ(facts.phase, RunFacts::Phase::Ended);
  EXPECT_EQ(facts.elapsedMs, rig.desktop.Now() - timing::kStopWaitMs - started);
  EXPECT_EQ(std::wstring(facts.endText), status::kStopped);
}

TEST(RunRecord, AWorkerThatCouldNotStartLeavesNoRunningRecord) {
  sim::CommandRig rig;
  rig.PlantSignature(5, 5);
  rig.startSucceeds = false;
  rig.command.Invoke();
  const RunFacts facts = rig.state.Run.Facts(rig.desktop.Now(), 0);
  EXPECT_EQ(facts.phase, RunFacts::Phase::Ended);
  EXPECT_EQ(std::wstring(facts.endText), status::kWorkerFailed);
  EXPECT_FALSE(rig.state.Run.StopDue(rig.desktop.Now() + 1000 * 60 * kMinute));
}

TEST(RunRecord, TheFirstEndOfARunCountsAndAnEndWithoutARunChangesNothing) {
  RunRecord record;
  record.End(500, status::kStopped);
  EXPECT_EQ(record.Facts(600, 0).phase, RunFacts::Phase::None);
  // The worker's end by its timer, then the command's stop at a click that came meanwhile.
  record.Begin(1000, 0);
  record.End(4000, status::kTimeUp);
  record.End(9000, status::kStopped);
  const RunFacts facts = record.Facts(20'000, 0);
  EXPECT_EQ(facts.phase, RunFacts::Phase::Ended);
  EXPECT_EQ(facts.elapsedMs, 3000u);
  EXPECT_EQ(std::wstring(facts.endText), status::kTimeUp);
}

}  // namespace
