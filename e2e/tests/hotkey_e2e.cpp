// The fishing hotkey end to end: the real keyboard's Ctrl+Alt+F, pressed while the game is in
// front, starts a run whose keys reach the game, and stops it again; with Ctrl+Alt+F held by
// another program before the start, Ctrl+Alt+Shift+F does it.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>

#include "driver/driver.h"
#include "fisher_fixture.h"
#include "run_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;
using e2e::SimEvent;
using gamesim::Probe;

// The combination as a user types it: modifiers down, the key tapped, modifiers up.
void PressCombination(std::initializer_list<WORD> modifiers, WORD key) {
  for (WORD modifier : modifiers)
    e2e::KeyDown(modifier);
  e2e::TapKey(key);
  for (auto it = modifiers.end(); it != modifiers.begin();)
    e2e::KeyUp(*--it);
}

class HotkeyTest : public e2e::RunFixture {
 protected:
  // The game in front with no bait: every pass of a run taps the key 1.
  void GameInFrontAsking() {
    Game().SetProbe(Probe::Key1, gamesim::kNoBait);
    PointerOnGame();
    ASSERT_TRUE(BringToFront(Game().Window()));
  }
  // A run the combination started: it fishes, its taps reach the game, which stays in front,
  // and the same combination stops it.
  void StartAndStopWith(std::initializer_list<WORD> modifiers) {
    const std::size_t from = Game().EventCount();
    PressCombination(modifiers, 'F');
    ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
    EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 5s));
    EXPECT_TRUE(e2e::IsForeground(Game().Window()));
    EXPECT_FALSE(::IsWindowVisible(main_) && e2e::IsForeground(main_));

    PressCombination(modifiers, 'F');
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
    // Once the last pass is over, nothing more goes to the game.
    e2e::PumpFor(1500ms);
    const std::size_t stopped = Game().EventCount();
    e2e::PumpFor(1500ms);
    EXPECT_TRUE(Game().InputEvents(stopped).empty());
    EXPECT_TRUE(e2e::IsForeground(Game().Window()));
  }
};

TEST_F(HotkeyTest, CtrlAltFInTheGameStartsARunAndStopsIt) {
  Start(FisherSession::Game::kPresent);
  GameInFrontAsking();
  StartAndStopWith({VK_CONTROL, VK_MENU});
}

TEST_F(HotkeyTest, WithCtrlAltFHeldByAnotherProgramCtrlAltShiftFDoesIt) {
  // This test's process is the other program; it holds the combination before the start.
  constexpr int kId = 0x51;
  ASSERT_TRUE(::RegisterHotKey(nullptr, kId, MOD_CONTROL | MOD_ALT, 'F'));
  Start(FisherSession::Game::kPresent);
  GameInFrontAsking();
  // Ctrl+Alt+F goes to its holder, not to the program. Looked for alone: a pump would take
  // the thread's WM_HOTKEY and drop it. Pressed a second time if the first brought nothing in
  // 2 s: under Wine 1 of about 25 first presses reached no one (neither this holder nor the
  // program, whose status stayed as it was).
  MSG message{};
  bool got = false;
  for (int press = 0; press < 2 && !got; ++press) {
    PressCombination({VK_CONTROL, VK_MENU}, 'F');
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!(got = ::PeekMessageW(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != FALSE) &&
           std::chrono::steady_clock::now() < end) {
      ::Sleep(10);
    }
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(kId));
  e2e::PumpFor(500ms);
  EXPECT_EQ(e2e::StatusText(main_), status::kStopped);

  StartAndStopWith({VK_CONTROL, VK_MENU, VK_SHIFT});
  ::UnregisterHotKey(nullptr, kId);
}

}  // namespace
