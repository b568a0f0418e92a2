// The run follows the game window, end to end: the real quillfen_fisher.exe fishing on the
// game simulator under Wine while the simulator's window is moved or resized. A moved window
// still gets the keys its probes ask for; one grown with the interface moved inside it is
// searched again and answered; one shrunk so that the interface is gone ends the run.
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

TEST_F(FollowGameTest, ShrunkSoThatTheInterfaceIsGoneEndsTheRunAndSendsNothingMore) {
  StartRun(true);
  ASSERT_TRUE(e2e::WaitForTrayPicture(e2e::TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  // The signature's client place (200, 220) is no longer in the client area.
  Game().PlaceClient(kX, kY, 180, 160);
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
