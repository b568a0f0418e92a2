// Tests of a run that yields to the user's own hands: no action under a modifier the user
// holds, while the game is in its menu mode or a move loop, or while the user types, clicks or
// moves the pointer, and never held by its own input; timed on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "engine/user_input.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::kSwitchPassMs, sim::kKeyAgainPassMs, sim::kLeftPassMs, sim::kTapPassMs;
using sim::kWithheldClickPassMs;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using timing::kDoubleClickMs, timing::kKeySwitchMs, timing::kTapHoldMs;
using Shown = std::vector<std::pair<std::wstring, std::uint64_t>>;

Shown Timed(const sim::FakeUi& ui) {
  Shown shown;
  for (const sim::StatusRecord& record : ui.StatusRecords())
    shown.emplace_back(record.text, record.time);
  return shown;
}

std::vector<std::uint64_t> EventTimes(const Rig& rig) {
  std::vector<std::uint64_t> times;
  for (const auto& record : rig.desktop.Mouse())
    times.push_back(record.time);
  for (const auto& record : rig.desktop.Keys())
    times.push_back(record.time);
  return times;
}

// Key 1 passes take 600 ms: withheld at 0 and 600 (the text once the second's pauses are over,
// at 700), sent at 1800. A withheld left double click takes its 200 ms and no waits: withheld
// at 0 and 700 (the text at 900), sent at 1400.
struct Timing {
  Pass pass;
  std::uint64_t releaseAt;
  std::uint64_t shownAt;
  std::uint64_t sentAt;
  std::uint64_t fishingAt;
};
constexpr Timing kKey1{Pass::Key1, 3 * kTapPassMs - 300, kTapPassMs + kTapHoldMs, 3 * kTapPassMs,
                       3 * kTapPassMs + kTapHoldMs};
constexpr Timing kLeftClick{Pass::LeftClick, kWithheldClickPassMs + 300,
                            kWithheldClickPassMs + kDoubleClickMs, 2 * kWithheldClickPassMs,
                            2 * kWithheldClickPassMs + kDoubleClickMs};

TEST(UserHands, EachModifierWithholdsAKeyAndADoubleClickUntilItIsLetGo) {
  const std::pair<const char*, std::int32_t> modifiers[] = {{"Shift", win::kVkShift},
                                                            {"Ctrl", win::kVkControl},
                                                            {"Alt", win::kVkMenu},
                                                            {"left Windows", win::kVkLWin},
                                                            {"right Windows", win::kVkRWin}};
  for (const auto& [name, vk] : modifiers) {
    for (const Timing& t : {kKey1, kLeftClick}) {
      SCOPED_TRACE(testing::Message() << name << ", pass " << static_cast<int>(t.pass));
      Rig rig;
      rig.Show({t.pass});
      rig.desktop.HoldKey(vk, 0, t.releaseAt);
      rig.ClearFlagAt(t.fishingAt + 1);
      rig.Run();
      const std::vector<std::uint64_t> times = EventTimes(rig);
      ASSERT_FALSE(times.empty());
      EXPECT_EQ(times.front(), t.sentAt);  // nothing went out while it was held
      EXPECT_EQ(Timed(rig.ui),
                (Shown{{status::kModifierHeld, t.shownAt}, {status::kFishing, t.fishingAt}}));
    }
  }
}

TEST(UserHands, AKeyTheWorkerHoldsStaysDownUnderAModifier) {
  Rig rig;
  rig.Show({Pass::KeyQ});  // 0..600: Q up, Q down; then Q again, a key-down alone, withheld
  rig.desktop.HoldKey(win::kVkControl, 300, 5000);
  // Passes at 600, 1100, 1600 and 2100; the flag cleared late in the one at 1600.
  constexpr std::uint64_t kEnd = kSwitchPassMs + 3 * kKeyAgainPassMs;  // 2100
  rig.ClearFlagAt(kEnd - 99);
  rig.Run();
  // No key-up of Q while Ctrl was held, and no further key-down: Q up only as the run ends.
  EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kEnd}));
}

TEST(UserHands, TheGameInItsMenuModeOrAMoveLoopGetsNothing) {
  for (const std::uint32_t flags : {win::kGuiInMenuMode, win::kGuiInMoveSize,
                                    win::kGuiSystemMenuMode, win::kGuiPopupMenuOpen}) {
    for (const Timing& t : {kKey1, kLeftClick}) {
      SCOPED_TRACE(testing::Message() << flags << ", pass " << static_cast<int>(t.pass));
      Rig rig;
      rig.Show({t.pass});
      rig.desktop.SetGameGuiFlags(flags);
      rig.desktop.At(t.releaseAt, [&] { rig.desktop.SetGameGuiFlags(0); });
      rig.ClearFlagAt(t.fishingAt + 1);
      rig.Run();
      const std::vector<std::uint64_t> times = EventTimes(rig);
      ASSERT_FALSE(times.empty());
      EXPECT_EQ(times.front(), t.sentAt);
      EXPECT_EQ(Timed(rig.ui),
                (Shown{{status::kGameInMenu, t.shownAt}, {status::kFishing, t.fishingAt}}));
    }
  }
}

TEST(UserHands, TheUsersKeyClickOrPointerMoveHoldsTheRunUntilASecondOfQuiet) {
  // Key 1 passes, 600 ms each. The user acts at 1000, in the closing wait of the pass at 600;
  // the virtual clock runs the act as that wait ends, at 1200. The passes at 1200 and 1800 are
  // held (the text at once, after the first one's pauses), the one at 2400, the first a quiet
  // second after that, plays again.
  constexpr std::uint64_t kActs = kTapPassMs + 400;  // 1000
  constexpr std::uint64_t kSeen = 2 * kTapPassMs;    // 1200
  constexpr std::uint64_t kPlays =
      kSeen + (UserInputWatch::kQuietMs + kTapPassMs - 1) / kTapPassMs * kTapPassMs;  // 2400
  std::vector<std::uint64_t> every;  // a tap in every pass
  for (std::uint64_t at = 0; at <= kPlays; at += kTapPassMs)
    every.push_back(at);
  const sim::Rect client{0, 0, 400, 200};
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> act;
    std::vector<std::uint64_t> keyDowns;
    Shown shown;
  };
  const std::vector<std::uint64_t> held = {0, kTapPassMs, kPlays};
  const Shown said = {{status::kUserBusy, kSeen + kTapHoldMs},
                      {status::kFishing, kPlays + kTapHoldMs}};
  const Case cases[] = {
      {"a key or a click", [](SimDesktop& d) { d.GiveUserInput(); }, held, said},
      {"the pointer moved",
       [](SimDesktop& d) {
         d.UserMovesPointer({260, 100});
       },
       held, said},
      {"the pointer moved back and forth",
       [](SimDesktop& d) {
         d.UserMovesPointer({150, 60});
         d.UserMovesPointer({200, 100});
       },
       held, said},
      {"a hand resting on the mouse: two pixels",
       [](SimDesktop& d) {
         d.UserMovesPointer({202, 101});
       },
       every,
       {}},
      {"nothing but our own", [](SimDesktop&) {}, every, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.desktop.MoveGameWindow(client);
    rig.desktop.MovePointer({200, 100});
    rig.Show({Pass::Key1});
    rig.desktop.At(kActs, [&] { c.act(rig.desktop); });
    rig.ClearFlagAt(kPlays + kTapHoldMs + 1);
    rig.Run();
    EXPECT_EQ(rig.KeyDownTimes(), c.keyDowns);
    EXPECT_EQ(Timed(rig.ui), c.shown);
  }
}

TEST(UserHands, ARunsOwnDoubleClicksAndTheirPinNeverHoldIt) {
  // Left double clicks, each with its pin move, 5700 ms apart; then Q presses: every action
  // goes, and the status line never leaves "Ловля...".
  Rig rig;
  rig.desktop.MovePointer({200, 100});
  rig.Show({Pass::LeftClick});
  constexpr std::uint64_t kQ = 2 * kLeftPassMs;                            // 11400
  constexpr std::uint64_t kThirdQ = kQ + kSwitchPassMs + kKeyAgainPassMs;  // 12500
  rig.ShowAt(kQ, Pass::KeyQ);
  rig.ClearFlagAt(kThirdQ + 101);
  rig.Run();
  EXPECT_EQ(rig.MouseFlags().size(), 8u);
  EXPECT_EQ(rig.desktop.PointerMoves().size(), 2u);
  EXPECT_EQ(
      rig.Keys(),
      (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, false}, {0x51, false}, {0x51, true}}));
  EXPECT_TRUE(rig.ui.Statuses().empty());
}

}  // namespace
