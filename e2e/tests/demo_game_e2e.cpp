// The demo minigame played with the worker's fixed pauses, on a virtual clock: a fish is lost
// only when the demo lets it get away by chance, never for the worker's timing.
// Windows-only (the simulator's types), no window involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/run_timing.h"
#include "protocol/simulator_protocol.h"
#include "simulator/demo_game.h"
#include "simulator/scene.h"

namespace {

// The worker's pass and pauses as engine/run_timing.h and the probe table give them: a pass
// reads the probes and makes the first firing probe's action, then ends with its wait; a
// double click's second press (which makes the game's double-click message) comes after the
// first press and the pause between, and its row's waits follow it; a tapped key is held; a
// key other than the last one pressed is a switch, with its two pauses before the press.
class WorkerModel {
 public:
  explicit WorkerModel(gamesim::DemoGame& game) : game_(game) {}

  void Pass() {
    gamesim::Scene scene;
    game_.Show(scene);
    for (const ProbeRow& row : kProbeTable) {
      const bool lit = scene.Probe(row.id) == gamesim::SiteOf(row.id).expected;
      if (lit == row.firesOnMatch) {
        Act(row);
        break;
      }
    }
    Wait(timing::kWaitMs);
  }
  std::uint64_t Now() const { return now_; }

 private:
  void Act(const ProbeRow& row) {
    switch (row.action) {
      case ProbeAction::LeftDoubleClick:
        DoubleClick([this] { game_.LeftDoubleClick(now_); }, row.waits);
        break;
      case ProbeAction::RightDoubleClick:
        DoubleClick([this] { game_.RightDoubleClick(now_); }, row.waits);
        break;
      case ProbeAction::TapKey:
        game_.KeyDown(row.key, now_);
        Wait(timing::kTapHoldMs);
        lastKey_ = 0;
        break;
      case ProbeAction::PressKey:
        if (lastKey_ != row.key) {
          lastKey_ = row.key;
          Wait(2 * timing::kKeySwitchMs);
        }
        game_.KeyDown(row.key, now_);
        break;
    }
  }
  template <typename Click>
  void DoubleClick(Click click, int waits) {
    Wait(timing::kButtonHoldMs + timing::kBetweenClicksMs);
    click();
    Wait(timing::kButtonHoldMs + std::uint64_t{timing::kWaitMs} * waits);
    lastKey_ = 0;
  }
  // Lets the game's time pass in steps of 10 ms.
  void Wait(std::uint64_t ms) {
    for (const std::uint64_t end = now_ + ms; now_ < end;) {
      now_ = std::min(end, now_ + 10);
      game_.Tick(now_);
    }
  }

  gamesim::DemoGame& game_;
  std::uint64_t now_ = 0;
  WORD lastKey_ = 0;
};

TEST(DemoGame, PlayedWithTheWorkersPausesLosesOnlyTheFishThatGetAwayByChance) {
  int caught = 0;
  int lost = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    gamesim::DemoGame game(seed);
    WorkerModel worker(game);
    while (worker.Now() < 2ull * 3600 * 1000)  // two hours of play each
      worker.Pass();
    caught += game.Caught();
    lost += game.Lost();
  }
  ASSERT_GT(caught + lost, 2000);
  // One fish in ten gets away: about 10 % over some 2 500 fights, a few points either way.
  const double lostShare = static_cast<double>(lost) / (caught + lost);
  EXPECT_GT(lostShare, 0.07) << caught << " caught, " << lost << " lost";
  EXPECT_LT(lostShare, 0.13) << caught << " caught, " << lost << " lost";
}

}  // namespace
