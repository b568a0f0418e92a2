// Shared pieces of the engine's end-to-end tests: a simulator in test mode beside the real
// Win32 Platform, and a worker run against it that always ends. Windows-only, test side.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driver/driver.h"
#include "driver/test_fishing_ui.h"
#include "engine/fishing_state.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/status_texts.h"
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
    const POINT at = ClientPoint(game_->Window(), clientX, clientY);
    MovePointer(at.x, at.y);
    return POINT{clientX, clientY};
  }

  Win32Platform platform_;
  std::unique_ptr<Simulator> game_;
};

// Holds Escape until the worker of state has ended, pumping, so that its stop status can run
// on this thread; false on timeout.
inline bool StopWorkerWithEscape(const FishingState& state, std::chrono::milliseconds timeout) {
  EscapeHold escape;
  return WaitFor([&] { return !state.WorkerRunning.load(); }, timeout);
}

// However a test went, no worker may outlive it and inject into the next one. A worker that
// ends neither on Escape nor on the cleared flag would read freed state: the program ends.
inline void EnsureWorkerEnded(FishingState& state) {
  if (!state.WorkerRunning.load() || StopWorkerWithEscape(state, 10s)) {
    return;
  }
  state.FishingActive.store(false);
  if (WaitFor([&] { return !state.WorkerRunning.load(); }, 10s)) {
    return;
  }
  ADD_FAILURE() << "the worker did not end";
  std::abort();
}

// One TFishing worker on the simulator's probes, started the way the command starts it; it
// has ended when this is destroyed.
class WorkerRun {
 public:
  WorkerRun(Platform& platform, const Simulator& game) {
    state.GameWnd = Handle(game.Window());
    const POINT hit = game.SignatureOnScreen();
    TakeProbes(platform, state, hit.x, hit.y);
    state.FishingActive.store(true);
    started_ = TFishing::Start(platform, ui, state);
  }
  ~WorkerRun() { EnsureWorkerEnded(state); }
  WorkerRun(const WorkerRun&) = delete;
  WorkerRun& operator=(const WorkerRun&) = delete;

  bool Started() const { return started_; }
  bool StopWithEscape() { return StopWorkerWithEscape(state, 3s); }

  TestFishingUi ui;
  FishingState state;

 private:
  bool started_ = false;
};

}  // namespace e2e
