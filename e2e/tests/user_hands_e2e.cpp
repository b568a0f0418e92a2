// A run that yields to the user's hands, end to end: the real quillfen_fisher.exe fishing on the
// game simulator under Wine with real input. No key reaches the game under a modifier the user
// holds, a long press of the hotkey starts one run that plays on, a stop during a cast's waits
// lets go of the held key within one wait, of two game windows the one the user clicked is
// fished, a minimised one is restored, a tray double click leaves the game in front, and the
// user's own typing and pointer moves pause the run, which goes on by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/run_timing.h"
#include "fisher_fixture.h"
#include "run_fixture.h"
#include "win32util/qpc_clock.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;
using e2e::SimEvent;
using e2e::Simulator;
using gamesim::Probe;

bool IsDown(const SimEvent& e, WORD vk) {
  return (e.message == WM_KEYDOWN || e.message == WM_SYSKEYDOWN) && e.wParam == vk;
}
bool IsUp(const SimEvent& e, WORD vk) {
  return (e.message == WM_KEYUP || e.message == WM_SYSKEYUP) && e.wParam == vk;
}

class UserHandsTest : public e2e::RunFixture {
 protected:
  // The game in front with no bait: every pass of a run taps the key 1.
  void GameInFrontAsking() {
    Game().SetProbe(Probe::Key1, gamesim::kNoBait);
    PointerOnGame();
    ASSERT_TRUE(BringToFront(Game().Window()));
  }
};

TEST_F(UserHandsTest, AModifierHeldDuringARunGivesTheGameNoKeyUnderIt) {
  Start(FisherSession::Game::kPresent);
  GameInFrontAsking();
  StartRun();
  const std::vector<std::vector<WORD>> holds = {{VK_CONTROL}, {VK_SHIFT}, {VK_CONTROL, VK_MENU}};
  for (const std::vector<WORD>& modifiers : holds) {
    SCOPED_TRACE(testing::Message()
                 << "first modifier " << modifiers[0] << ", " << modifiers.size() << " held");
    const std::size_t from = Game().EventCount();
    ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 5s));
    for (WORD modifier : modifiers)
      e2e::KeyDown(modifier);
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kModifierHeld, 3s)) << e2e::StatusText(main_);
    e2e::PumpFor(1s);
    for (auto it = modifiers.end(); it != modifiers.begin();)
      e2e::KeyUp(*--it);
    // The run plays again by itself.
    const std::size_t released = Game().EventCount();
    EXPECT_TRUE(
        Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, released, 3s));
    EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
    // Counted where the game got them: no key 1 between the first modifier's press and the
    // last one's release.
    std::vector<bool> held(modifiers.size(), false);
    int under = 0;
    for (const SimEvent& e : Game().Events(from)) {
      for (std::size_t i = 0; i < modifiers.size(); ++i) {
        if (IsDown(e, modifiers[i]))
          held[i] = true;
        if (IsUp(e, modifiers[i]))
          held[i] = false;
      }
      const bool anyHeld = std::find(held.begin(), held.end(), true) != held.end();
      under += anyHeld && e.IsKeyDown('1');
    }
    EXPECT_EQ(under, 0);
  }
}

TEST_F(UserHandsTest, TheHotkeyHeldForOneAndAHalfSecondsStartsOneRunThatPlaysOn) {
  Start(FisherSession::Game::kPresent);
  GameInFrontAsking();
  const std::size_t from = Game().EventCount();
  // Every status the line shows from the press on, each once in a row.
  std::vector<std::wstring> shown;
  const auto look = [&] {
    const std::wstring text = e2e::StatusText(main_);
    if (shown.empty() || shown.back() != text)
      shown.push_back(text);
  };
  e2e::KeyDown(VK_CONTROL);
  e2e::KeyDown(VK_MENU);
  // The key held as a keyboard holds it: a key-down, then its auto-repeats every 33 ms, each of
  // which Wine turns into a WM_HOTKEY of its own.
  const auto until = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < until) {
    e2e::KeyDown('F');
    look();
    ::Sleep(33);
  }
  e2e::KeyUp('F');
  e2e::KeyUp(VK_MENU);
  e2e::KeyUp(VK_CONTROL);
  const auto end = std::chrono::steady_clock::now() + 8s;
  while (std::chrono::steady_clock::now() < end) {
    look();
    e2e::PumpFor(20ms);
  }
  // One start, never stopped by a repeat: the idle text at most before it.
  ASSERT_FALSE(shown.empty());
  const auto started = std::find_if(shown.begin(), shown.end(), [](const std::wstring& text) {
    return text != status::kStopped;
  });
  EXPECT_EQ(std::count(started, shown.end(), std::wstring(status::kStopped)), 0);
  EXPECT_EQ(shown.back(), status::kFishing);
  EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 1s));
}

TEST_F(UserHandsTest, AStopDuringACastsWaitsReleasesTheHeldKeyWithinOneWait) {
  Start(FisherSession::Game::kPresent);
  PointerOnGame();
  ASSERT_TRUE(BringToFront(Game().Window()));
  // Q lit: the run presses Q and holds it down.
  Game().SetProbe(Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).expected);
  StartRun();
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('Q'); }, 0, 5s));
  // Then the line is out: a left double click, and 5 s of waits after it.
  Game().SetProbes(
      {{Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).idle}, {Probe::LeftClick, gamesim::kLineOut}});
  const std::size_t cast = Game().EventCount();
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.message == WM_LBUTTONDBLCLK; },
                                  cast, 5s));
  e2e::PumpFor(1200ms);  // inside the waits
  const std::size_t stoppedAt = Game().EventCount();
  const std::uint64_t stop = win32util::QpcMicros();
  e2e::PostTrayClick(main_);  // the stop, as a click on the tray icon makes it
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyUp('Q'); }, stoppedAt, 3s));
  std::uint64_t keyUp = 0;
  for (const SimEvent& e : Game().Events(stoppedAt)) {
    if (e.IsKeyUp('Q'))
      keyUp = e.micros;
  }
  // Within one wait (500 ms) of the tray's click being taken, which waits out the system's
  // double-click time first, and 100 ms for a loaded machine; nothing of the run after the
  // key-up.
  std::printf("stop to Q's key-up: %llu ms (the tray's double-click time %u ms included)\n",
              static_cast<unsigned long long>((keyUp - stop) / 1000), ::GetDoubleClickTime());
  const std::uint64_t doubleClickMicros = ::GetDoubleClickTime() * 1000ull;
  EXPECT_LT(keyUp - stop, doubleClickMicros + (timing::kWaitMs + 100) * 1000ull)
      << (keyUp - stop) / 1000 << " ms";
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 3s)) << e2e::StatusText(main_);
  e2e::PumpFor(1s);
  for (const SimEvent& e : Game().InputEvents(stoppedAt))
    EXPECT_TRUE(e.IsKeyUp('Q') || !e.IsKey()) << "message " << e.message << " key " << e.wParam;
  for (const SimEvent& e : Game().InputEvents(stoppedAt))
    EXPECT_FALSE(e.IsMouse() && e.micros > keyUp) << "message " << e.message;
}

TEST_F(UserHandsTest, OfTwoGameWindowsTheOneTheUserClickedIsFished) {
  Start(FisherSession::Game::kPresent);
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  // A second game window, newer and so first in the lookup's order, below and right of the
  // first, both showing the interface and asking for the key 1.
  gamesim::Options options;
  options.clientX = 300;
  options.clientY = 300;
  const auto newer = Simulator::Launch(options);
  newer->SetProbe(Probe::Key1, gamesim::kNoBait);
  // The user clicks into the older one, where the newer does not cover it, and presses the
  // hotkey there.
  const POINT inOlder = e2e::ClientPoint(Game().Window(), 60, 60);
  e2e::Click(inOlder.x, inOlder.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(Game().Window()); }, 3s));
  PointerOnGame();
  const std::size_t fromOlder = Game().EventCount();
  const std::size_t fromNewer = newer->EventCount();
  e2e::KeyDown(VK_CONTROL);
  e2e::KeyDown(VK_MENU);
  e2e::TapKey('F');
  e2e::KeyUp(VK_MENU);
  e2e::KeyUp(VK_CONTROL);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  EXPECT_TRUE(
      Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, fromOlder, 5s));
  e2e::PumpFor(1s);
  EXPECT_TRUE(e2e::IsForeground(Game().Window()));
  for (const SimEvent& e : newer->InputEvents(fromNewer))
    EXPECT_FALSE(e.IsKey() || e.IsMouse()) << "message " << e.message;
}

TEST_F(UserHandsTest, AMinimisedGameIsRestoredAtTheStartAndFished) {
  Start(FisherSession::Game::kPresent);
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  PointerOnGame();
  ::ShowWindow(Game().Window(), SW_MINIMIZE);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsIconic(Game().Window()) != FALSE; }, 3s));
  const std::size_t from = Game().EventCount();
  StartRun();
  EXPECT_FALSE(::IsIconic(Game().Window()));
  EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 5s));
  EXPECT_TRUE(e2e::IsForeground(Game().Window()));
}

TEST_F(UserHandsTest, ATrayDoubleClickDuringARunKeepsTheGameInFrontAndPlaying) {
  Start(FisherSession::Game::kPresent);
  ASSERT_TRUE(session_->ClickMinimiseZone());
  PointerOnGame();
  StartRun();
  Game().SetProbe(Probe::Key1, gamesim::kNoBait);
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, 0, 5s));
  const POINT icon = e2e::TrayIconCentre();
  e2e::DoubleClick(icon.x, icon.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
  PointerOnGame();
  const std::size_t from = Game().EventCount();
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(Game().Window()); }, 2s));
  // The run plays on, once the user's own click and move have been quiet for a second.
  EXPECT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 4s));
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
}

// The run's key 1 taps among the game's events while the user acted, over [begin, end] on
// the shared clock (an action admitted just before the user's first event may still land in
// its first 50 ms), and the time from the end to the run's next tap (0 when none came).
struct Mixed {
  int runsAmongUsers = 0;
  std::uint64_t quietMicros = 0;
};
Mixed RunsTapsAmong(const std::vector<SimEvent>& events, std::uint64_t begin, std::uint64_t end) {
  Mixed mixed;
  for (const SimEvent& e : events) {
    if (!e.IsKeyDown('1'))
      continue;
    if (e.micros > begin + 50'000 && e.micros < end) {
      ++mixed.runsAmongUsers;
    } else if (e.micros >= end && mixed.quietMicros == 0) {
      mixed.quietMicros = e.micros - end;
    }
  }
  return mixed;
}

TEST_F(UserHandsTest, TheUsersTypingAndPointerMovesPauseTheRunWhichGoesOnByItself) {
  Start(FisherSession::Game::kPresent);
  GameInFrontAsking();
  StartRun();
  const POINT at = PointerOnGame();
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, 0, 5s));

  // Ten keys typed over 2.5 s, as into the game's chat.
  std::size_t from = Game().EventCount();
  std::uint64_t begin = win32util::QpcMicros();
  for (WORD key = 'A'; key < 'A' + 10; ++key) {
    e2e::TapKey(key);
    if (key < 'A' + 9)
      e2e::PumpFor(220ms);
  }
  std::uint64_t end = win32util::QpcMicros();
  EXPECT_EQ(e2e::StatusText(main_), status::kUserBusy);
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); },
                                  Game().EventCount(), 4s));
  const Mixed typing = RunsTapsAmong(Game().Events(from), begin, end);
  EXPECT_EQ(typing.runsAmongUsers, 0);
  EXPECT_GE(typing.quietMicros, 900'000u) << typing.quietMicros / 1000 << " ms";
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);

  // The pointer moved about by hand for 1.5 s, over the game.
  from = Game().EventCount();
  begin = win32util::QpcMicros();
  for (int step = 0; step < 10; ++step) {
    e2e::MovePointer(at.x + (step % 2 == 0 ? 40 : -40), at.y + step * 3);
    e2e::PumpFor(50ms);
  }
  e2e::MovePointer(at.x, at.y);
  end = win32util::QpcMicros() - 100'000;  // MovePointer waits 100 ms after its move
  ASSERT_TRUE(Game().WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); },
                                  Game().EventCount(), 4s));
  const Mixed moving = RunsTapsAmong(Game().Events(from), begin, end);
  EXPECT_EQ(moving.runsAmongUsers, 0);
  EXPECT_GE(moving.quietMicros, 900'000u) << moving.quietMicros / 1000 << " ms";

  // A hand resting on the mouse, a pixel or two either way, is no user acting.
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
  for (int step = 0; step < 10; ++step) {
    e2e::MovePointer(at.x + step % 3, at.y + step % 2);
    e2e::PumpFor(100ms);
  }
  EXPECT_EQ(e2e::StatusText(main_), status::kFishing);
}

}  // namespace
