// Tests of a run's stop timer and its count of actions on the simulated desktop: the worker
// ends a run whose time is up as it ends one by itself, and the record counts what the
// desktop received.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_record.h"
#include "engine/status_texts.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::kEmptyPassMs, sim::kKeyAgainPassMs, sim::kLeftPassMs, sim::kRightPassMs;
using sim::Key;
using sim::kSwitchPassMs, sim::kTapPassMs;
using sim::kUp;
using sim::Pass;
using sim::Rig;

constexpr std::uint64_t kMinute = 60'000;

// When the status line changed to text; 0 when it never did.
std::uint64_t WhenShown(const sim::FakeUi& ui, const wchar_t* text) {
  for (const sim::StatusRecord& record : ui.StatusRecords()) {
    if (record.text == text)
      return record.time;
  }
  return 0;
}

TEST(StopTimerRun, EndsTheRunAtItsMinuteAsARunThatEndedByItself) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> before;
    std::uint64_t changedAt;  // 0: no change during the run
    std::optional<std::uint64_t> changedTo;
    std::uint64_t endsAt;  // 0: the timer does not end it
  };
  const Case cases[] = {
      {"15 minutes", 15 * kMinute, 0, std::nullopt, 15 * kMinute},
      {"set during the run", std::nullopt, 5 * kMinute, 15 * kMinute, 20 * kMinute},
      {"shortened during the run", 2 * 60 * kMinute, 20 * kMinute, 15 * kMinute, 35 * kMinute},
      {"switched off during the run", 15 * kMinute, 10 * kMinute, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.Show({Pass::KeyQ});                    // 0..600: Q goes down and stays down
    rig.ShowAt(kSwitchPassMs, sim::kNoProbe);  // then passes of 500 ms without an action
    rig.state.Run.ChooseStopAfter(c.before, 0);
    rig.state.Run.Begin(0, rig.state.Input.ActionsSent());
    if (c.changedAt != 0) {
      rig.desktop.At(c.changedAt,
                     [&] { rig.state.Run.ChooseStopAfter(c.changedTo, rig.desktop.Now()); });
    }
    rig.ClearFlagAt(50 * kMinute);
    rig.Run();

    EXPECT_FALSE(rig.state.FishingActive);
    const std::vector<sim::StatusRecord> notices = rig.ui.Notices();
    const RunFacts facts = rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent());
    if (c.endsAt == 0) {
      EXPECT_EQ(WhenShown(rig.ui, status::kTimeUp), 0u);
      EXPECT_TRUE(notices.empty());
      continue;
    }
    // At the first Escape test from its minute on: a pass begins every 500 ms here.
    const std::uint64_t shown = WhenShown(rig.ui, status::kTimeUp);
    EXPECT_GE(shown, c.endsAt);
    EXPECT_LT(shown, c.endsAt + kEmptyPassMs);
    EXPECT_EQ(rig.ui.LastStatus(), status::kTimeUp);
    EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
    ASSERT_EQ(notices.size(), 1u) << "the balloon of a run that ended by itself";
    EXPECT_EQ(notices[0].text, status::kTimeUp);
    EXPECT_EQ(notices[0].time, shown);
    // The key left down is released as at every end.
    EXPECT_EQ(rig.Keys().back(), (Key{0x51, true}));
    EXPECT_EQ(rig.KeyTimes().back(), shown);
    EXPECT_EQ(facts.phase, RunFacts::Phase::Ended);
    EXPECT_EQ(facts.elapsedMs, shown);
    EXPECT_EQ(std::wstring(facts.endText), status::kTimeUp);
  }
}

// What the game received, from the desktop's record: a double click's two button-downs, and
// every key-down (a switch's key-up and the release at the end are no actions).
std::uint64_t ActionsReceived(const Rig& rig) {
  std::uint64_t downs = 0;
  for (const sim::MouseRecord& record : rig.desktop.Mouse()) {
    if (record.flags == win::kMouseLeftDown || record.flags == win::kMouseRightDown)
      ++downs;
  }
  std::uint64_t keys = 0;
  for (const Key& key : rig.Keys())
    keys += key.up ? 0 : 1;
  return downs / 2 + keys;
}

TEST(RunActions, CountWhatReachedTheGameAndNotTheWithheld) {
  constexpr WindowHandle kOther = 0x7070;
  Rig rig;
  rig.state.Run.Begin(0, rig.state.Input.ActionsSent());
  // Passes: taps at 0 and 600 sent, at 1200, 1800 and 2400 withheld; a left double click at
  // 3000 (5700 ms), a right one at 8700 (2200 ms), E at 10900 and R at 11500, 12100, 12600.
  // The right double click, E and R are each shown during the pass before theirs, once that
  // pass has read its own picture.
  constexpr std::uint64_t kAway = 2 * kTapPassMs;                              // 1200
  constexpr std::uint64_t kLeft = kAway + 3 * kTapPassMs;                      // 3000
  constexpr std::uint64_t kRight = kLeft + kLeftPassMs;                        // 8700
  constexpr std::uint64_t kE = kRight + kRightPassMs;                          // 10900
  constexpr std::uint64_t kR = kE + kSwitchPassMs;                             // 11500
  constexpr std::uint64_t kAfterR = kR + kSwitchPassMs + 2 * kKeyAgainPassMs;  // 13100
  rig.Show({Pass::Key1});
  rig.desktop.At(kAway, [&] {
    rig.desktop.AddWindow(kOther, {0, 0, 400, 200});
    rig.desktop.GiveForegroundTo(kOther);
  });
  rig.desktop.At(kLeft, [&] {
    rig.desktop.RemoveWindow(kOther);
    rig.desktop.GiveForegroundTo(sim::SimDesktop::kGameWindow);
    rig.Show({Pass::LeftClick});
  });
  rig.ShowAt(kLeft + 100, Pass::RightClick);
  rig.ShowAt(kRight + 300, Pass::KeyE);
  rig.ShowAt(kE + 300, Pass::KeyR);
  rig.ClearFlagAt(kAfterR - 100);
  rig.Run();

  const std::uint64_t received = ActionsReceived(rig);
  const RunFacts facts = rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent());
  EXPECT_EQ(facts.actions, received);
  EXPECT_EQ(received, 2u + 1 + 1 + 1 + 3);
  EXPECT_NE(WhenShown(rig.ui, status::kWaitingForGame), 0u) << "some were withheld";

  // The next run counts from nothing.
  rig.state.Run.Begin(rig.desktop.Now(), rig.state.Input.ActionsSent());
  EXPECT_EQ(rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent()).actions, 0u);
}

TEST(RunActions, AnActionTheClosingGateRefusedIsNotCounted) {
  // Q goes out in the first pass; the exit comes during it, and the next pass's click, which
  // its loop test let begin, meets the closed gate.
  Rig rig;
  rig.state.Run.Begin(0, rig.state.Input.ActionsSent());
  rig.Show({Pass::KeyQ});
  rig.desktop.At(300, [&] {
    TFishing::FinishForExit(rig.desktop, rig.state);
    rig.state.FishingActive = true;
    rig.Show({Pass::LeftClick});
  });
  rig.ClearFlagAt(kSwitchPassMs + 1);  // in the click's pass
  rig.Run();
  EXPECT_EQ(ActionsReceived(rig), 1u);
  EXPECT_EQ(rig.state.Run.Facts(rig.desktop.Now(), rig.state.Input.ActionsSent()).actions, 1u);
}

TEST(StopTimerRun, NothingGoesOutOnceTheTimeUpTextIsShown) {
  // A probe that asks for its action in every pass, so a pass that went on after the end
  // would send it.
  for (const Pass firing : {Pass::Key1, Pass::LeftClick}) {
    SCOPED_TRACE(static_cast<int>(firing));
    Rig rig;
    rig.Show({firing});
    rig.state.Run.ChooseStopAfter(15 * kMinute, 0);
    rig.state.Run.Begin(0, rig.state.Input.ActionsSent());
    rig.ClearFlagAt(20 * kMinute);
    rig.Run();
    const std::uint64_t shown = WhenShown(rig.ui, status::kTimeUp);
    ASSERT_GE(shown, 15 * kMinute);
    EXPECT_EQ(rig.ui.Notices().size(), 1u);
    for (const auto& record : rig.desktop.Keys())
      EXPECT_FALSE(record.time >= shown && record.key.dwFlags != kUp) << record.time;
    for (const sim::MouseRecord& record : rig.desktop.Mouse())
      EXPECT_LT(record.time, shown);
  }
}

}  // namespace
