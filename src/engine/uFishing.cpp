// The fishing worker: passes over the six probes answered by clicks and keys, and the
// keyboard injection. Portable C++, engine side of the seam.
#include "engine/uFishing.h"

#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "engine/dpi_scope.h"
#include "engine/probes.h"
#include "engine/uModul.h"

namespace {

constexpr std::uint16_t kVkInsert = 0x2D;
constexpr std::uint32_t kVkKey1 = 0x31;
constexpr std::uint16_t kVkQ = 0x51;
constexpr std::uint16_t kVkE = 0x45;
constexpr std::uint16_t kVkR = 0x52;

constexpr std::uint32_t kButtonHoldMs = 50;
constexpr std::uint32_t kBetweenClicksMs = 100;
constexpr std::uint32_t kKey1HoldMs = 100;
constexpr std::uint32_t kKeySwitchMs = 50;
constexpr std::uint32_t kWaitMs = 500;  // one wait after a double click, and every pass's end
constexpr int kWaitsAfterLeftClick = 10;
constexpr int kWaitsAfterRightClick = 3;

}  // namespace

void SendKey(Platform& platform, std::uint32_t VK, std::uint32_t Flags, bool Up) {
  KeyboardEvent key;
  key.wVk = static_cast<std::uint16_t>(VK & 0xFF);
  key.wScan = static_cast<std::uint16_t>(platform.MapVirtualKeyW(VK, win::kMapVkToVsc) & 0xFF);
  key.dwFlags = Up ? win::kKeyEventKeyUp : Flags;
  key.time = 0;  // the system stamps the event
  key.dwExtraInfo = 0;
  platform.SendInput(key);
}

TFishing::TFishing(Platform& platform, FishingUi& ui, FishingState& state)
    : platform_(platform), ui_(ui), state_(state) {}

bool TFishing::Start(Platform& platform, FishingUi& ui, FishingState& state) {
  state.WorkerRunning.store(true, std::memory_order_release);
  try {
    auto worker = std::make_unique<TFishing>(platform, ui, state);
    std::thread([worker = std::move(worker)]() mutable {
      FishingState& shared = worker->state_;
      try {
        worker->Execute();
      } catch (...) {
        // Nothing may leave a thread's entry; the run simply ends.
      }
      worker.reset();
      // The last act: the next start may now write the state this worker read.
      shared.WorkerRunning.store(false, std::memory_order_release);
    }).detach();
    return true;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  state.WorkerRunning.store(false, std::memory_order_release);
  return false;
}

void TFishing::Execute() {
  // For the worker's whole life: its probe points are in the coordinates of the game's
  // awareness, in which the command found them.
  const DpiAwarenessScope gameDpi(platform_, state_.GameDpiAwareness);
  while (state_.FishingActive.load()) {
    if (!RunPass())
      return;
  }
}

bool TFishing::RunPass() {
  if (StopRequested())
    return false;
  bool acted = false;
  // Each click step is followed by an Escape test whether or not it acted.
  if (!ClickStep(state_.ProbeLeftClick, &TFishing::LeftDoubleClick, kWaitsAfterLeftClick, acted) ||
      StopRequested()) {
    return false;
  }
  if (!ClickStep(state_.ProbeRightClick, &TFishing::RightDoubleClick, kWaitsAfterRightClick,
                 acted) ||
      StopRequested()) {
    return false;
  }

  if (!acted && !Matches(state_.ProbeKey1)) {
    SendKey(platform_, kVkKey1, 0, false);
    platform_.Sleep(kKey1HoldMs);
    SendKey(platform_, kVkKey1, 0, true);
    state_.LastKey = kVkInsert;
    acted = true;
  }
  if (!acted && Matches(state_.ProbeKeyQ)) {
    PressKey(kVkQ);
    acted = true;
  }
  if (!acted && Matches(state_.ProbeKeyE)) {
    PressKey(kVkE);
    acted = true;
  }
  if (!acted && Matches(state_.ProbeKeyR))
    PressKey(kVkR);

  platform_.Sleep(kWaitMs);
  return true;
}

bool TFishing::ClickStep(const TProbe& probe, void (TFishing::*doubleClick)(), int waits,
                         bool& acted) {
  if (acted || Matches(probe))
    return true;
  (this->*doubleClick)();
  state_.LastKey = kVkInsert;
  acted = true;
  for (int i = 0; i < waits; ++i) {
    platform_.Sleep(kWaitMs);
    if (StopRequested())
      return false;
  }
  return true;
}

bool TFishing::StopRequested() {
  if (platform_.GetAsyncKeyState(win::kVkEscape) == 0)
    return false;
  ui_.Synchronize([this] { ShowStoppedStatus(); });
  return true;
}

void TFishing::ShowStoppedStatus() {
  ui_.SetStatus(L"Рыбалка остановлена.");
  state_.FishingActive.store(false);
}

void TFishing::LeftDoubleClick() {
  DoubleClick(win::kMouseLeftDown, win::kMouseLeftUp);
}

void TFishing::RightDoubleClick() {
  DoubleClick(win::kMouseRightDown, win::kMouseRightUp);
}

void TFishing::DoubleClick(std::uint32_t downFlag, std::uint32_t upFlag) {
  platform_.mouse_event(downFlag, 0, 0, 0, 0);
  platform_.Sleep(kButtonHoldMs);
  platform_.mouse_event(upFlag, 0, 0, 0, 0);
  platform_.Sleep(kBetweenClicksMs);
  platform_.mouse_event(downFlag, 0, 0, 0, 0);
  platform_.Sleep(kButtonHoldMs);
  platform_.mouse_event(upFlag, 0, 0, 0, 0);
}

void TFishing::PressKey(std::uint16_t K) {
  if (state_.LastKey != K) {
    // The key-up is for K itself, the key about to go down; the previous key gets none.
    state_.LastKey = K;
    platform_.Sleep(kKeySwitchMs);
    SendKey(platform_, K, 0, true);
    platform_.Sleep(kKeySwitchMs);
  }
  SendKey(platform_, K, 0, false);
}

bool TFishing::Matches(const TProbe& probe) {
  return ProbeMatches(probe, GetGamePixel(platform_, state_.GameWnd, probe.X, probe.Y));
}
