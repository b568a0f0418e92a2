// Shared pieces of the engine's end-to-end tests: a simulator in test mode beside the real
// Win32 Platform, and a worker run against it that always ends. Windows-only, test side.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driver/driver.h"
#include "driver/test_fishing_ui.h"
#include "engine/fishing_state.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "platform/win32/win32_platform.h"

namespace e2e {

inline WindowHandle Handle(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

class EngineE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = Simulator::Launch();
    game_->SetAllProbesIdle();
  }

  // Brings the simulator to the front, where the injected keys go.
  void FocusGame() {
    ::SetForegroundWindow(game_->Window());
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == game_->Window(); }, 3s));
  }

  // The pointer over a client point of the simulator, away from the interface and the score.
  POINT PointerOverGame(int clientX = 420, int clientY = 120) {
    POINT at{clientX, clientY};
    ::ClientToScreen(game_->Window(), &at);
    MovePointer(at.x, at.y);
    return POINT{clientX, clientY};
  }

  Win32Platform platform_;
  std::unique_ptr<Simulator> game_;
};

// One TFishing worker on the simulator's probes, started the way the command starts it.
// However the test ends, the worker has ended when this is destroyed: Escape is held until
// it has, so no worker outlives its test and injects into the next one.
class WorkerRun {
 public:
  WorkerRun(Platform& platform, const Simulator& game) {
    state.GameWnd = Handle(game.Window());
    const POINT hit = game.SignatureOnScreen();
    FillProbes(state, hit.x, hit.y);
    state.FishingActive.store(true);
    started_ = TFishing::Start(platform, ui, state);
  }
  ~WorkerRun() {
    if (!Running() || StopWithEscape(10s))
      return;
    state.FishingActive.store(false);
    if (WaitFor([&] { return !Running(); }, 10s))
      return;
    // A worker left running would read this freed state: nothing after it can be trusted.
    ADD_FAILURE() << "the worker did not end";
    std::abort();
  }
  WorkerRun(const WorkerRun&) = delete;
  WorkerRun& operator=(const WorkerRun&) = delete;

  bool Started() const { return started_; }
  bool Running() const { return state.WorkerRunning.load(); }
  // Holds Escape until the worker has ended (pumping, so its stop status can run here);
  // false on timeout.
  bool StopWithEscape(std::chrono::milliseconds timeout = 3s) {
    EscapeHold escape;
    return WaitFor([&] { return !Running(); }, timeout);
  }

  TestFishingUi ui;
  FishingState state;

 private:
  bool started_ = false;
};

}  // namespace e2e
