// Tests of what the tray says about a run: the stop timer's decisions on a clock, the record
// of a run the command starts and stops, and the tip's words and length.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/run_record.h"
#include "engine/run_text.h"
#include "engine/status_texts.h"
#include "support/command_rig.h"

namespace {

constexpr std::uint64_t kMinute = 60'000;

TEST(StopTimer, ADeadlineRunsFromTheStartOrFromAChoiceMadeDuringTheRun) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> before;  // chosen before the run, which starts at 1000
    std::uint64_t changedAt;              // 0: not changed during the run
    std::optional<std::uint64_t> changedTo;
    std::optional<std::uint64_t> due;  // when it is due; nullopt never
  };
  const Case cases[] = {
      {"never", std::nullopt, 0, std::nullopt, std::nullopt},
      {"15 minutes", 15 * kMinute, 0, std::nullopt, 1000 + 15 * kMinute},
      {"set during the run", std::nullopt, 5 * kMinute, 15 * kMinute, 20 * kMinute},
      // Counted from the choice, not from the start, which would make it due at once.
      {"shortened after it had run longer", 30 * kMinute, 20 * kMinute, 15 * kMinute, 35 * kMinute},
      {"lengthened", 15 * kMinute, 10 * kMinute, 2 * 60 * kMinute, 130 * kMinute},
      {"switched off", 15 * kMinute, 10 * kMinute, std::nullopt, std::nullopt},
      {"the checked choice chosen again", 15 * kMinute, 10 * kMinute, 15 * kMinute,
       1000 + 15 * kMinute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopTimer timer;
    timer.Choose(c.before, 0);
    EXPECT_FALSE(timer.Due(0)) << "no run is on";
    timer.RunStarted(1000);
    if (c.changedAt != 0)
      timer.Choose(c.changedTo, c.changedAt);
    const std::uint64_t probe = c.due.value_or(10 * 60 * kMinute);
    EXPECT_FALSE(timer.Due(probe - 1));
    EXPECT_EQ(timer.Due(probe), c.due.has_value());
    if (c.due) {
      EXPECT_EQ(timer.Remaining(probe - 1500), 1500u);
      EXPECT_EQ(timer.Remaining(probe + 5), 0u);
    } else {
      EXPECT_EQ(timer.Remaining(probe), std::nullopt);
    }
    timer.RunEnded();
    EXPECT_FALSE(timer.Due(probe + kMinute));
    // The choice is kept for the next run.
    EXPECT_EQ(timer.Choice(), c.changedAt != 0 ? c.changedTo : c.before);
  }
}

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
  EXPECT_EQ(facts.elapsedMs, rig.desktop.Now() - 1500 - started);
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

TEST(RunText, DurationsReadAsMinutesAndSecondsWithHoursOnceThereAreAny) {
  constexpr std::uint64_t kHour = 60 * kMinute;
  const std::pair<std::uint64_t, const wchar_t*> cases[] = {
      {0, L"0:00"},
      {5'999, L"0:05"},
      // Each two-digit field on either side of ten and of its wrap.
      {9'000, L"0:09"},
      {10'000, L"0:10"},
      {59'000, L"0:59"},
      {60'000, L"1:00"},
      {10 * kMinute + 10'000, L"10:10"},
      {12 * kMinute + 34'000, L"12:34"},
      {kHour - 1, L"59:59"},
      {kHour, L"1:00:00"},
      {kHour + 9 * kMinute + 9'000, L"1:09:09"},
      {kHour + 10 * kMinute + 10'000, L"1:10:10"},
      {62 * kMinute + 3'000, L"1:02:03"},
      {1000 * kHour, L"1000:00:00"},
  };
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(DurationText(ms), text) << ms << " ms";
}

TEST(RunText, TheTipSaysWhatTheRunDidAndTheHotkeyAndFitsTheNotificationArea) {
  using Phase = RunFacts::Phase;
  struct Case {
    const char* name;
    RunFacts facts;
    const wchar_t* hotkey;
    std::wstring tip;
  };
  const std::uint64_t kMax = UINT64_MAX;
  const Case cases[] = {
      {"before any run", {}, L"Ctrl+Alt+F", L"Quillfen Fisher\nСтарт/стоп: Ctrl+Alt+F"},
      {"no hotkey could be had", {}, nullptr, L"Quillfen Fisher\nГорячие клавиши заняты"},
      {"a run without a timer",
       {Phase::Running, 12 * kMinute + 34'000, 57, std::nullopt, nullptr},
       L"Ctrl+Alt+Shift+F",
       L"Quillfen Fisher\nЛовля: 12:34, действий: 57\nСтарт/стоп: Ctrl+Alt+Shift+F"},
      {"a run with its time left rounded up",
       {Phase::Running, 61'000, 3, 14 * kMinute + 58'001, nullptr},
       L"Ctrl+Alt+F",
       L"Quillfen Fisher\nЛовля: 1:01, действий: 3\nДо остановки: 14:59\nСтарт/стоп: "
       L"Ctrl+Alt+F"},
      {"a run that ended by its timer",
       {Phase::Ended, 15 * kMinute, 412, std::nullopt, status::kTimeUp},
       L"Ctrl+Alt+F",
       L"Quillfen Fisher\nИтог: 15:00, действий: 412\nВремя рыбалки вышло.\nСтарт/стоп: "
       L"Ctrl+Alt+F"},
      {"the longest figures and the longest end",
       {Phase::Ended, 99 * 60 * kMinute + 59 * kMinute + 59'000, 4'294'967'295u, std::nullopt,
        status::kWorkerFailed},
       L"Ctrl+Alt+Shift+F",
       L"Quillfen Fisher\nИтог: 99:59:59, действий: 4294967295\nНе удалось запустить "
       L"рыбалку!\nСтарт/стоп: Ctrl+Alt+Shift+F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring tip = TrayTipText(L"Quillfen Fisher", c.facts, c.hotkey);
    EXPECT_EQ(tip, c.tip);
    EXPECT_LE(tip.size(), kTrayTipLimit);
  }
  // Figures no run reaches are cut to the limit, not refused.
  const RunFacts absurd{Phase::Running, kMax, kMax, kMax, nullptr};
  EXPECT_EQ(TrayTipText(L"Quillfen Fisher", absurd, L"Ctrl+Alt+Shift+F").size(), kTrayTipLimit);
}

TEST(RunText, TheBalloonOfARunThatEndedByItselfCarriesItsSummary) {
  const RunFacts facts{RunFacts::Phase::Ended, 15 * kMinute, 412, std::nullopt, status::kTimeUp};
  EXPECT_EQ(RunEndedText(status::kTimeUp, facts),
            L"Время рыбалки вышло.\nИтог: 15:00, действий: 412");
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
