// What the user sees of a run is what happens, end to end under Wine: the tray picture after
// Escape, a run that goes on after our own tray menu or help window, a hung game that gets no
// burst when it wakes, and the balloon of a run that ended by itself in the notification area.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/run_timing.h"
#include "run_fixture.h"
#include "tests/support/pass_times.h"

namespace {

using namespace std::chrono_literals;
using e2e::Button;
using e2e::FisherSession;
using e2e::SimEvent;
using e2e::TrayPicture;
using gamesim::Probe;

bool IsKey1Down(const SimEvent& e) {
  return e.IsKeyDown('1');
}

// Two key 1 passes and a half.
constexpr std::chrono::milliseconds kTwoTapPassesAndAHalf(5 * sim::kTapPassMs / 2);

class RunStatusTest : public e2e::RunFixture {
 protected:
  // In the notification area, a run on, the pointer on the game and the key 1 asked for in
  // every pass (no bait), its first tap seen.
  void FishFromTheTray() {
    Start(FisherSession::Game::kPresent);
    ASSERT_TRUE(session_->ClickMinimiseZone());
    PointerOnGame();
    StartRun();
    ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
    Game().SetProbe(Probe::Key1, gamesim::kNoBait);
    ASSERT_TRUE(Game().WaitForEvent(IsKey1Down, 0, 5s));
  }
};

TEST_F(RunStatusTest, EscapeInTheTrayShowsTheIdleIconAndItsNextClickStartsARun) {
  FishFromTheTray();
  {
    e2e::EscapeHold escape;
    ASSERT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
  }
  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
  e2e::PumpFor(2s);
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kIdle);
  EXPECT_EQ(e2e::WaitForBalloon(0ms), nullptr);  // the user's own stop is no news

  // The icon says idle, so a click starts a run, as the user expects from it.
  PointerOnGame();
  StartRun();
  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
}

TEST_F(RunStatusTest, OurTrayMenuDismissedOnTheGameLetsTheRunGoOnWithinAPass) {
  FishFromTheTray();
  const POINT onGame = PointerOnGame();
  e2e::Click(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y, Button::Right);
  ASSERT_NE(e2e::WaitForPopupMenu(3s), nullptr);
  // The menu took the foreground from the game; nothing goes out while it is open.
  e2e::PumpFor(kTwoTapPassesAndAHalf);
  const std::size_t from = Game().EventCount();
  e2e::Click(onGame.x, onGame.y, Button::Left);
  ASSERT_TRUE(e2e::WaitForNoPopupMenu(2s));
  const auto dismissed = std::chrono::steady_clock::now();

  // A key 1 pass takes 600 ms; allow a busy machine another pass, and a half.
  ASSERT_TRUE(Game().WaitForEvent(IsKey1Down, from, 3s));
  EXPECT_LT(std::chrono::steady_clock::now() - dismissed, kTwoTapPassesAndAHalf);
  EXPECT_TRUE(e2e::IsForeground(Game().Window()));
  // The open menu held the run up for two passes, which the status said; now it fishes again.
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 2s)) << e2e::StatusText(main_);
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kFishing, 2s, &other)) << "then: " << other;
}

// Wine routes a position-less release made while the menu is open by the pointer's place when
// it opened, the tray icon, which reports it alone: no press, so no click that would end the
// run. With these pauses (the pointer a second on the game, the menu half a second open) the
// release strayed every time (8 of 8 menus); without them, 0 of 2.
TEST_F(RunStatusTest, OurTrayMenuClosedByAPositionlessClickOnTheGameLeavesTheRunOn) {
  FishFromTheTray();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("menu " + std::to_string(i + 1));
    const POINT onGame = PointerOnGame();
    e2e::PumpFor(1s);
    e2e::Click(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y, Button::Right);
    ASSERT_NE(e2e::WaitForPopupMenu(3s), nullptr);
    e2e::PumpFor(500ms);
    e2e::MovePointer(onGame.x, onGame.y);
    e2e::PressButton(Button::Left);
    ::Sleep(30);
    e2e::ReleaseButton(Button::Left);
    ASSERT_TRUE(e2e::WaitForNoPopupMenu(2s));
    // A click would end the run a double-click time and the stop wait (1.5 s) later; a second
    // more for a loaded machine.
    EXPECT_FALSE(e2e::WaitForStatus(
        main_, status::kStopped,
        std::chrono::milliseconds(::GetDoubleClickTime() + timing::kStopWaitMs) + 1s));
    EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kActive);
  }
  const std::size_t from = Game().EventCount();
  EXPECT_TRUE(Game().WaitForEvent(IsKey1Down, from, 3s));
}

TEST_F(RunStatusTest, TheGameGetsTheForegroundBackWhenOurHelpWindowCloses) {
  Start(FisherSession::Game::kPresent);
  const HWND help = e2e::FindHelpWindow(session_->Program().Id(), 5s);
  ASSERT_NE(help, nullptr);
  PointerOnGame();
  StartRun();
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  ASSERT_TRUE(Game().WaitForEvent(IsKey1Down, 0, 5s));

  // The help zone's click takes the foreground from the game; the help window keeps it.
  const POINT zone = e2e::ClientPoint(main_, 153, 14);
  e2e::Click(zone.x, zone.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(help) != FALSE; }, 3s));
  e2e::PumpFor(1100ms);  // past the handler's second of sleep
  ASSERT_TRUE(e2e::WaitUntilResponsive(main_, 10s));
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kWaitingForGame, 3s)) << e2e::StatusText(main_);
  const std::size_t from = Game().EventCount();
  e2e::PumpFor(1s);
  EXPECT_FALSE(Game().WaitForEvent(IsKey1Down, from, 0ms));

  // Its cross: the foreground goes back to the game and the key 1 with it, within a pass.
  const POINT cross = e2e::ClientPoint(help, 415, 10);
  e2e::Click(cross.x, cross.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(help) == FALSE; }, 3s));
  EXPECT_TRUE(Game().WaitForEvent(IsKey1Down, from, 2s));
  EXPECT_TRUE(e2e::IsForeground(Game().Window()));
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 2s)) << e2e::StatusText(main_);
}

TEST_F(RunStatusTest, AGameHungForTenSecondsIsToldAndGetsNoBurstWhenItWakes) {
  FishFromTheTray();
  Game().Hang(10s);
  const auto hung = std::chrono::steady_clock::now();
  const std::size_t from = Game().EventCount();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kGameNotResponding, 4s)) << e2e::StatusText(main_);
  // Awake again: one tap a pass, and the status back to fishing.
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 14s)) << e2e::StatusText(main_);
  EXPECT_GT(std::chrono::steady_clock::now() - hung, 9s);
  e2e::PumpFor(2s);
  std::vector<std::uint64_t> taps;
  for (const SimEvent& e : Game().InputEvents(from)) {
    if (IsKey1Down(e))
      taps.push_back(e.micros);
  }
  ASSERT_FALSE(taps.empty());
  // A pass that was under way when the hang began may have queued one tap; the queue of 16
  // taps within 15 ms that every pass of the hang used to leave does not come: the taps lie
  // more than half a pass apart.
  EXPECT_LE(taps.size(), 5u);
  for (std::size_t i = 1; i < taps.size(); ++i)
    EXPECT_GT(taps[i] - taps[i - 1], sim::kTapPassMs / 2 * 1000u)
        << "taps " << i - 1 << " and " << i;
}

TEST_F(RunStatusTest, TheGameClosedWhileInTheTrayShowsABalloon) {
  FishFromTheTray();
  Game().Proc().Kill();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kNoGameWindow, 3s)) << e2e::StatusText(main_);
  e2e::ParkPointer();
  EXPECT_NE(e2e::WaitForBalloon(3s), nullptr);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
}

}  // namespace
