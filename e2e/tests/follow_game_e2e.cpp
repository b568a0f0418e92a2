// The run follows the game window, end to end: the real quillfen_fisher.exe fishing on the
// game simulator under Wine while the simulator's window is moved or resized. A moved window
// still gets the keys its probes ask for; one grown with the interface moved inside it is
// searched again and answered; one too narrow for the interface, or partly past the screen's
// edge, gets nothing until it is whole again; one shrunk so that the interface is gone ends
// the run once the resize has had about 3 s to settle.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "fisher_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::SimEvent;
using gamesim::Probe;

// The simulator's default client area.
constexpr int kX = 120;
constexpr int kY = 80;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

class FollowGameTest : public e2e::FisherTest {
 protected:
  e2e::Simulator& Game() { return *session_->GameWindow(); }

  // A run on the game, started by a tray click with the pointer on an empty part of the
  // desktop, away from every place the window goes: a double click the probes might ask for
  // while the window is between two pictures is withheld, and the keys are the test's to see.
  // In the tray when asked, so that the tray's picture can be read.
  void StartRun(bool inTray = false) {
    Start(e2e::FisherSession::Game::kPresent);
    if (inTray) {
      ASSERT_TRUE(session_->ClickMinimiseZone());
    }
    e2e::MovePointer(1700, 150);
    e2e::PostTrayClick(main_);
    ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
    AskAndWait(Probe::KeyQ, 'Q');
  }

  bool QReleasedAfterItsLastPress() {
    bool released = false;
    for (const SimEvent& e : Game().InputEvents()) {
      if (e.IsKeyDown('Q') || e.IsKeyUp('Q'))
        released = e.IsKeyUp('Q');
    }
    return released;
  }

  // Lights one key probe; true once the game has got that key's key-down.
  bool AskAndWait(Probe probe, WORD vk) {
    const std::size_t from = Game().EventCount();
    Game().SetProbe(probe, gamesim::SiteOf(probe).expected);
    const bool got =
        Game().WaitForEvent([vk](const SimEvent& e) { return e.IsKeyDown(vk); }, from, 10s);
    Game().SetAllProbesIdle();
    return got;
  }
};

struct Move {
  const char* name;
  int dx;
  int dy;
};

void PrintTo(const Move& move, std::ostream* out) {
  *out << move.name;
}

class MovedGameTest : public FollowGameTest, public testing::WithParamInterface<Move> {};

TEST_P(MovedGameTest, StillGetsTheKeysItsProbesAskFor) {
  StartRun();
  Game().PlaceClient(kX + GetParam().dx, kY + GetParam().dy, kWidth, kHeight);
  EXPECT_TRUE(AskAndWait(Probe::KeyR, 'R'));
  EXPECT_TRUE(AskAndWait(Probe::KeyE, 'E'));
  EXPECT_EQ(e2e::StatusText(main_), status::kFishing);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedGameTest,
                         testing::Values(Move{"RightAndDown", 300, 150},
                                         Move{"PastTheTopLeftEdge", -150, -80},
                                         Move{"OnePixelRight", 1, 0}),
                         [](const testing::TestParamInfo<Move>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FollowGameTest, GrownWithTheInterfaceMovedInsideItIsFoundAgainAndAnswered) {
  StartRun();
  // The game lays its interface out anew, then the window grows around it.
  Game().PlaceSignature(420, 300);
  Game().PlaceClient(kX, kY, kWidth + 260, kHeight + 160);
  EXPECT_TRUE(AskAndWait(Probe::KeyR, 'R'));
  EXPECT_TRUE(AskAndWait(Probe::KeyQ, 'Q'));
  EXPECT_EQ(e2e::StatusText(main_), status::kFishing);
}

TEST_F(FollowGameTest, ANarrowOrCutGameGetsNothingUntilItIsWholeAgain) {
  StartRun();
  // The signature's client place is (200, 220) and the click probes lie 120 and 160 pixels
  // right of it: a client area of 292 x 223 still holds the signature but not them, and a
  // window 300 pixels from the screen's right edge puts them past it.
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    const char* name;
    int x;
    int width;
    int height;
  };
  const Case cases[] = {{"narrow", kX, 292, 223}, {"cut", screenWidth - 300, kWidth, kHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Then the line out of the water and Q asked for: a run that read the missing click probes
    // as a colour would double-click the game, and one that decided on them would not hold Q.
    Game().PlaceClient(c.x, kY, c.width, c.height);
    Game().SetProbes({{Probe::LeftClick, gamesim::kLineOut},
                      {Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).expected}});
    ASSERT_TRUE(e2e::WaitForStatus(main_, status::kGuiNotWhole, 3s)) << e2e::StatusText(main_);
    const std::size_t from = Game().EventCount();
    e2e::PumpFor(2s);
    EXPECT_TRUE(Game().InputEvents(from).empty());
    EXPECT_EQ(e2e::StatusText(main_), status::kGuiNotWhole);
    // Whole again, the line back in the water: the next pass presses Q.
    Game().SetProbe(Probe::LeftClick, gamesim::SiteOf(Probe::LeftClick).expected);
    Game().PlaceClient(kX, kY, kWidth, kHeight);
    EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('Q'); }, from, 3s));
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 2s)) << e2e::StatusText(main_);
    for (const SimEvent& e : Game().InputEvents(from))
      EXPECT_FALSE(e.IsMouse()) << "message " << e.message;
    Game().SetAllProbesIdle();
  }
}

TEST_F(FollowGameTest, ShrunkSoThatTheInterfaceIsGoneEndsTheRunAndSendsNothingMore) {
  StartRun(true);
  ASSERT_TRUE(e2e::WaitForTrayPicture(e2e::TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  // The signature's client place (200, 220) is no longer in the client area. The run holds
  // its input and searches again for about 3 s, then ends.
  Game().PlaceClient(kX, kY, 180, 160);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kGuiNotWhole, 3s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kGuiNotFound, 5s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(e2e::TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
  // Q, held since the start, was released by the end; after it, probes that ask for keys
  // get nothing.
  EXPECT_TRUE(e2e::WaitFor([&] { return QReleasedAfterItsLastPress(); }, 3s));
  const std::size_t from = Game().EventCount();
  Game().SetProbes(
      {{Probe::KeyR, gamesim::SiteOf(Probe::KeyR).expected}, {Probe::Key1, gamesim::kNoBait}});
  e2e::PumpFor(2s);
  for (const SimEvent& e : Game().InputEvents(from))
    EXPECT_TRUE(e.message == WM_KEYUP) << "message " << e.message << " key " << e.wParam;
  EXPECT_EQ(e2e::StatusText(main_), status::kGuiNotFound);
}

}  // namespace
