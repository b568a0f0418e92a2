// Our windows above the game whatever the user activates in between, end to end: the bundled
// game covering the program's corner, a run on, another program activated by a click and then
// the game again. The program's window must be drawn on top and a click at its place must reach
// what is drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "driver/driver.h"
#include "fisher_fixture.h"
#include "run_fixture.h"
#include "shell/shell_constants.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;

class WindowTopTest : public e2e::RunFixture {};

// The share of the window's own picture that the X server shows at its place.
double ShownAsDrawn(HWND window) {
  const e2e::Picture own = e2e::WindowPicture(window);
  const e2e::Picture shown = e2e::XRootPicture(e2e::ClientRectOnScreen(window));
  if (shown.pixels.empty())
    return 0;
  return e2e::Agreement(own, shown);
}

TEST_F(WindowTopTest, StaysOnTopOfTheGameActivatedByAClickAfterAnotherProgram) {
  Start(FisherSession::Game::kPresent);
  // The game covers the corner, our window's upper part with the fish's upper half.
  Game().PlaceClient(0, 0, 1900, 1000);
  Game().PlaceSignature(30, 80);
  gamesim::Options options;
  options.mode = gamesim::Mode::kBystander;
  options.clientX = 300;
  options.clientY = 300;
  options.clientWidth = 300;
  options.clientHeight = 200;
  const auto bystander = e2e::Simulator::Launch(options);
  StartRun();
  ASSERT_TRUE(e2e::WaitFor([&] { return ShownAsDrawn(main_) >= 0.99; }, 3s)) << ShownAsDrawn(main_);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Another program comes in front (as from its taskbar button), then the user clicks it
    // and then the game.
    ASSERT_TRUE(BringToFront(bystander->Window()));
    const POINT other = e2e::ClientPoint(bystander->Window(), 150, 100);
    e2e::Click(other.x, other.y);
    e2e::PumpFor(300ms);
    const POINT game = e2e::ClientPoint(Game().Window(), 1000, 700);
    e2e::Click(game.x, game.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(Game().Window()); }, 3s));
    e2e::PumpFor(500ms);
    EXPECT_TRUE(e2e::WaitFor([&] { return ShownAsDrawn(main_) >= 0.99; }, 2s))
        << ShownAsDrawn(main_);
    EXPECT_EQ(e2e::StatusText(main_), status::kFishing);
  }

  // The fish where the game would cover it: the click reaches it and ends the run.
  const POINT fish = e2e::ClientPoint(main_, 99, 32);
  ASSERT_LT(fish.y, 1000);
  e2e::Click(fish.x, fish.y);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
}

}  // namespace
