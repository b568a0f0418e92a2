// The demo minigame played with the worker's fixed pauses, on a virtual clock: a fish is lost
// only when the demo lets it get away by chance, never for the worker's timing.
// Windows-only (the simulator's types), no window involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "protocol/simulator_protocol.h"
#include "simulator/demo_game.h"
#include "simulator/scene.h"

namespace {

using gamesim::Probe;

// The worker's pass and pauses as its unit tests pin them: a pass reads the probes, makes at
// most one action and ends with 500 ms; a double click's second press (which makes the game's
// double-click message) comes 150 ms in, and ten (left) or three (right) waits of 500 ms
// follow it; the key 1 is held 100 ms; a key switch adds 100 ms before the press.
class WorkerModel {
 public:
  explicit WorkerModel(gamesim::DemoGame& game) : game_(game) {}

  void Pass() {
    gamesim::Scene scene;
    game_.Show(scene);
    auto lit = [&](Probe probe) { return scene.Probe(probe) == gamesim::SiteOf(probe).expected; };
    if (!lit(Probe::LeftClick)) {
      DoubleClick([this] { game_.LeftDoubleClick(now_); }, 10);
    } else if (!lit(Probe::RightClick)) {
      DoubleClick([this] { game_.RightDoubleClick(now_); }, 3);
    } else if (!lit(Probe::Key1)) {
      game_.KeyDown('1', now_);
      Wait(100);
      lastKey_ = 0;
    } else {
      for (const ProbeRow& row : kProbeTable) {
        if (row.action != ProbeAction::PressKey || !lit(row.id))
          continue;
        const WORD key = row.key;
        if (lastKey_ != key) {
          lastKey_ = key;
          Wait(100);
        }
        game_.KeyDown(key, now_);
        break;
      }
    }
    Wait(500);
  }
  std::uint64_t Now() const { return now_; }

 private:
  template <typename Click>
  void DoubleClick(Click click, int waits) {
    Wait(150);
    click();
    Wait(50 + 500 * waits);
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
