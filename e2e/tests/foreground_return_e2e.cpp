// The foreground our windows take from the game during a run goes back to it once they are
// done, end to end under Wine: a restore from the tray menu, a drag of the main window's
// title bar, a click on the help window after the user went back to the game. Each time the
// key 1 the game asks for goes out again within a pass.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "driver/driver.h"
#include "run_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::Button;
using e2e::FisherSession;
using e2e::SimEvent;
using gamesim::Probe;

bool IsKey1Down(const SimEvent& e) {
  return e.IsKeyDown('1');
}

class ForegroundReturnTest : public e2e::RunFixture {
 protected:
  // A run on, the pointer on the game and the key 1 asked for in every pass, its first tap
  // seen.
  void Fish() {
    PointerOnGame();
    StartRun();
    Game().SetProbe(Probe::Key1, gamesim::kNoBait);
    ASSERT_TRUE(Game().WaitForEvent(IsKey1Down, 0, 5s));
  }

  // The game is in front again and gets a key 1 from `from` on, within a pass of 600 ms and
  // room for a busy machine.
  void ExpectTheGameInFrontAndFishedFrom(std::size_t from) {
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(Game().Window()); }, 2s));
    EXPECT_TRUE(Game().WaitForEvent(IsKey1Down, from, 2s));
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 2s)) << e2e::StatusText(main_);
  }
};

TEST_F(ForegroundReturnTest, RestoreFromTheTrayMenuDuringARun) {
  Start(FisherSession::Game::kPresent);
  ASSERT_TRUE(session_->ClickMinimiseZone());
  Fish();
  e2e::Click(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y, Button::Right);
  const HWND menu = e2e::WaitForPopupMenu(3s);
  ASSERT_NE(menu, nullptr);
  const std::size_t from = Game().EventCount();
  // "Развернуть", the second of "Старт", "Развернуть", "Остановить через", "Выход".
  e2e::ChooseMenuItem(menu, 1, 4);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
  ExpectTheGameInFrontAndFishedFrom(from);
}

TEST_F(ForegroundReturnTest, ADragOfTheMainWindowDuringARun) {
  Start(FisherSession::Game::kPresent);
  Fish();
  const RECT before = e2e::WindowRectOf(main_);
  e2e::Drag(e2e::ClientPoint(main_, 60, 12), -100, -50);
  ASSERT_TRUE(e2e::WaitForWindowAt(main_, before.left - 100, before.top - 50, 2s));
  const std::size_t from = Game().EventCount();
  ExpectTheGameInFrontAndFishedFrom(from);
}

TEST_F(ForegroundReturnTest, AClickOnTheHelpWindowAfterTheUserWentBackToTheGame) {
  Start(FisherSession::Game::kPresent);
  const HWND help = e2e::FindHelpWindow(session_->Program().Id(), 5s);
  ASSERT_NE(help, nullptr);
  Fish();
  const POINT zone = e2e::ClientPoint(main_, 153, 14);
  e2e::Click(zone.x, zone.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(help) != FALSE; }, 3s));
  e2e::PumpFor(1100ms);  // past the handler's second of sleep
  ASSERT_TRUE(e2e::WaitUntilResponsive(main_, 10s));

  // The user goes back to the game, with the help window still open, then drags the help
  // window a little by its caption: that took the foreground from the game again.
  const POINT onGame = PointerOnGame();
  e2e::Click(onGame.x, onGame.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(Game().Window()); }, 3s));
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
  const RECT before = e2e::WindowRectOf(help);
  e2e::Drag(e2e::ClientPoint(help, 250, 10), 40, 30);
  ASSERT_TRUE(e2e::WaitForWindowAt(help, before.left + 40, before.top + 30, 2s));
  const std::size_t from = Game().EventCount();
  ExpectTheGameInFrontAndFishedFrom(from);
}

// A press on the caption while the start waits for the game (it pumps nothing for 1.6 s) is
// handled at the start's next pump: it activates our window for the move loop, and the drag's
// end gives the game the foreground back, so the run begins with the game in front.
TEST_F(ForegroundReturnTest, ADragOfTheMainWindowDuringAStart) {
  Start(FisherSession::Game::kPresent);
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  e2e::PostTrayClick(main_);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kSearching, 3s)) << e2e::StatusText(main_);
  e2e::Drag(e2e::ClientPoint(main_, 60, 12), -100, -50);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  PointerOnGame();
  ExpectTheGameInFrontAndFishedFrom(Game().EventCount());
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kFishing, 2s, &other)) << "then: " << other;
}

}  // namespace
