// Where a run's input goes, end to end: the real quillfen_fisher.exe fishing on the game
// simulator under Wine, with a bystander window of another program that records anything
// reaching it. Input goes only into the game, only while it is in front and under the
// pointer, and the status line says when it waits; no key stays held after a run; a hung game
// does not hold up the start.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "fisher_fixture.h"
#include "run_fixture.h"
#include "tests/support/pass_times.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;
using e2e::SimEvent;
using e2e::TrayPicture;
using gamesim::Probe;

bool IsRightDoubleClick(const SimEvent& e) {
  return e.message == WM_RBUTTONDBLCLK;
}

bool ReleasedAfterLastPress(const std::vector<SimEvent>& events, WORD vk) {
  bool released = false;
  for (const SimEvent& e : events) {
    if (e.IsKeyDown(vk))
      released = false;
    if (e.IsKeyUp(vk))
      released = true;
  }
  return released;
}

class RunInputTest : public e2e::RunFixture {};

TEST_F(RunInputTest, PointerLeftOnTheFishClicksNeitherTheProgramNorTheGame) {
  Start(FisherSession::Game::kPresent);
  // The line is out of the water: every pass asks for a left double click at the pointer.
  Game().SetProbe(Probe::LeftClick, gamesim::kLineOut);
  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);

  // The second withheld double click, 0.7 s on (a withheld click takes no waits), says why
  // nothing happens.
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kWaitingForPointer, 3s)) << e2e::StatusText(main_);
  e2e::PumpFor(2s);
  EXPECT_EQ(e2e::StatusText(main_), status::kWaitingForPointer);  // the fish was not clicked
  for (const SimEvent& e : Game().InputEvents())
    EXPECT_FALSE(e.IsMouse()) << "message " << e.message;
}

TEST_F(RunInputTest, NothingReachesABystanderInFrontAndInputResumesWithTheGameBack) {
  Start(FisherSession::Game::kPresent);
  const auto bystander = LaunchBystanderOverGame();
  StartRun();
  // The run put the game in front; now the user turns to another program, which also lies
  // under the pointer.
  const POINT pointer = PointerOnGame();
  ASSERT_TRUE(BringToFront(bystander->Window()));
  ASSERT_TRUE(e2e::WaitFor([&] { return ::WindowFromPoint(pointer) == bystander->Window(); }, 3s))
      << "under the pointer: " << ::WindowFromPoint(pointer) << ", game " << Game().Window()
      << ", bystander " << bystander->Window() << ", pointer " << pointer.x << "," << pointer.y
      << ", bystander at " << e2e::WindowRectOf(bystander->Window()).left << ","
      << e2e::WindowRectOf(bystander->Window()).top;

  // One action asked for at a time, as a pass makes only its first: a right double click (net
  // full), then a tap of the key 1 (no bait). A withheld pass takes the action's pauses but no
  // waits, so two of them take 0.7 s each for the click and 0.6 s each for the tap, after the
  // rest of a pass still under way: an action sent in spite of the bystander would have
  // arrived within the wait. The wait: three of the longest withheld pass (the click's), and
  // 0.4 s for a loaded machine.
  struct Ask {
    const char* name;
    Probe probe;
    COLORREF colour;
    std::chrono::milliseconds twoPasses;
  };
  constexpr auto kTwoPasses = std::chrono::milliseconds(3 * sim::kWithheldClickPassMs) + 400ms;
  const Ask asks[] = {{"right double click", Probe::RightClick, gamesim::kNetFull, kTwoPasses},
                      {"key 1", Probe::Key1, gamesim::kNoBait, kTwoPasses}};
  for (const Ask& ask : asks) {
    SCOPED_TRACE(ask.name);
    const std::size_t from = Game().EventCount();
    Game().SetAllProbesIdle();
    Game().SetProbe(ask.probe, ask.colour);
    e2e::PumpFor(ask.twoPasses);
    EXPECT_TRUE(bystander->InputEvents().empty());
    EXPECT_TRUE(Game().InputEvents(from).empty());
    // Withheld two passes in a row: the status line says the run waits.
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kWaitingForGame, 2s)) << e2e::StatusText(main_);
  }

  // The game in front again, over the bystander and under the pointer: the next pass taps,
  // a click asked for then goes out too, and the status says the run fishes again.
  const std::size_t from = Game().EventCount();
  ASSERT_TRUE(BringToFront(Game().Window()));
  EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 5s));
  Game().SetAllProbesIdle();
  Game().SetProbe(Probe::RightClick, gamesim::kNetFull);
  EXPECT_TRUE(Game().WaitForEvent(IsRightDoubleClick, from, 5s));
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
  EXPECT_TRUE(bystander->InputEvents().empty());
}

TEST_F(RunInputTest, ClosingTheGameEndsTheRunAndNothingIsSentAnywhere) {
  Start(FisherSession::Game::kPresent);
  const auto bystander = LaunchBystanderOverGame();
  ASSERT_TRUE(session_->ClickMinimiseZone());
  PointerOnGame();
  StartRun();
  ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  // No bait: the key 1 every pass.
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, 0, 5s));

  Game().Proc().Kill();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kNoGameWindow, 3s)) << e2e::StatusText(main_);
  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();

  // The bystander, now in front and under the pointer, gets nothing: a worker still running
  // on a gone game would read nothing, so a left double click, within its first 0.7 s.
  ASSERT_TRUE(BringToFront(bystander->Window()));
  PointerOnGame();
  e2e::PumpFor(2s);
  EXPECT_TRUE(bystander->InputEvents().empty());
  EXPECT_EQ(e2e::StatusText(main_), status::kNoGameWindow);
}

// How a run ends, for the key that was held when it did.
enum class Stop { kCommand, kEscape, kExit };

struct StopCase {
  const char* name;
  Stop stop;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class RunEndTest : public RunInputTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RunEndTest, ReleasesTheKeyTheRunLeftPressed) {
  Start(FisherSession::Game::kPresent);
  StartRun();
  // Q lit once: the worker presses Q and leaves it down.
  Game().SetProbe(Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).expected);
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('Q'); }, 0, 5s));
  Game().SetAllProbesIdle();

  switch (GetParam().stop) {
    case Stop::kCommand:
      e2e::PostTrayClick(main_);
      EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
      break;
    case Stop::kEscape: {
      e2e::EscapeHold escape;
      EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
      break;
    }
    case Stop::kExit:
      e2e::Post(main_, WM_CLOSE);
      ASSERT_TRUE(session_->Program().Wait(5s));
      EXPECT_EQ(session_->Program().ExitCode(), 0u);
      break;
  }
  // The last Q down is followed by its release, in the game and system-wide.
  EXPECT_TRUE(e2e::WaitFor([&] { return ReleasedAfterLastPress(Game().InputEvents(), 'Q'); }, 7s));
  EXPECT_EQ(Game().AsyncKeyState('Q') & 0x8000, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         testing::Values(StopCase{"Command", Stop::kCommand},
                                         StopCase{"Escape", Stop::kEscape},
                                         StopCase{"Exit", Stop::kExit}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RunInputTest, AnEscapeTappedBeforeTheClickDoesNotStopTheRun) {
  Start(FisherSession::Game::kPresent);
  // Nobody asks for Escape's state before the click (a query here would clear the bit for
  // every program): the tap stays "pressed since the last query", however long it waits.
  e2e::TapKey(VK_ESCAPE);
  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kFishing, 2s, &other)) << "then: " << other;
}

TEST_F(RunInputTest, AHungGameDoesNotHoldUpTheStart) {
  Start(FisherSession::Game::kPresent);
  Game().Hang(40s);
  const auto clicked = std::chrono::steady_clock::now();
  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 30s)) << e2e::StatusText(main_);
  const auto took = std::chrono::steady_clock::now() - clicked;
  // The start's own waits and the scan take about 2.5 s, and longer on a busy machine; a start
  // that waited for the game would take the whole 40 s.
  EXPECT_LT(took, 20s) << std::chrono::duration<double>(took).count() << " s";
}

}  // namespace
