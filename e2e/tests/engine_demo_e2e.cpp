// The real engine fishing the simulator's demo minigame, as the run command does: it casts,
// answers the prompts and lands fish, and the score is readable from another process.
// Windows-only, under Wine.
#include <algorithm>

#include "engine/fishing_command.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

class EngineDemo : public ::testing::Test {
 protected:
  void TearDown() override { EnsureWorkerEnded(state_); }

  Win32Platform platform_;
  TestFishingUi ui_;
  FishingState state_;
};

TEST_F(EngineDemo, CatchesFish) {
  gamesim::Options options;
  options.mode = gamesim::Mode::kDemo;
  options.seed = 7;
  const auto game = Simulator::Launch(options);
  EXPECT_EQ(CatchCount(game->Window()), 0);
  const POINT over = ClientPoint(game->Window(), 420, 120);
  MovePointer(over.x, over.y);

  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  ASSERT_EQ(ui_.Status(), status::kFishing);
  // A cast and its ten waits, a bite, two to four prompts and perhaps a refill of bait.
  EXPECT_TRUE(WaitFor([&] { return CatchCount(game->Window()) >= 1; }, 40s));

  const auto events = game->InputEvents();
  const auto pressed = [&](WORD vk) {
    return std::any_of(events.begin(), events.end(),
                       [&](const SimEvent& e) { return e.IsKeyDown(vk); });
  };
  // A prompt answered: one of the keys the table presses.
  EXPECT_TRUE(std::any_of(kProbeTable.begin(), kProbeTable.end(), [&](const ProbeRow& row) {
    return row.action == ProbeAction::PressKey && pressed(row.key);
  }));
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const SimEvent& e) { return e.message == WM_LBUTTONDBLCLK; }));
}

}  // namespace
}  // namespace e2e
