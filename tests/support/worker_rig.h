// A worker on the simulated desktop with the probes of a hit at (100, 100), a screen painted
// so that chosen probes fire, and the events it sent in a comparable form. Test side.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/fishing_state.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace sim {

// The pass a picture makes: the probe that acts in it.
using Pass = ProbeId;
// A picture in which no probe fires: the id past the last probe.
inline constexpr Pass kNoProbe = ProbeId::Count;

constexpr std::uint32_t kUp = win::kKeyEventKeyUp;

struct Key {
  std::uint16_t vk;
  bool up;
  bool operator==(const Key&) const = default;
};

// The mouse events of `clicks` clicks of one button.
inline std::vector<std::uint32_t> Clicks(std::uint32_t down, std::uint32_t up, int clicks) {
  std::vector<std::uint32_t> flags;
  // Two push_backs, not an insert of {down, up}: GCC 12 for x86_64 flags that insert with a
  // false -Wstringop-overflow (a memmove "into a region of size 0" of a vector it just grew).
  for (int i = 0; i < clicks; ++i) {
    flags.push_back(down);
    flags.push_back(up);
  }
  return flags;
}
// A whole double click, or its first `clicks` clicks.
inline std::vector<std::uint32_t> LeftDoubleClick(int clicks = 2) {
  return Clicks(win::kMouseLeftDown, win::kMouseLeftUp, clicks);
}
inline std::vector<std::uint32_t> RightDoubleClick(int clicks = 2) {
  return Clicks(win::kMouseRightDown, win::kMouseRightUp, clicks);
}

// The worker runs on the test thread (Run) or on a thread of its own (TFishing::Start).
struct Rig {
  Rig() : ui(desktop) {
    state.GameWnd = SimDesktop::kGameWindow;
    // As the start records it: the worker runs in the game's awareness.
    state.GameDpiAwareness = desktop.GetWindowDpiAwarenessContext(state.GameWnd);
    TakeProbes(desktop, state, 100, 100);
    state.FishingActive = true;
    Show({});
    // A worker that failed to stop would otherwise hang the suite.
    desktop.At(10'000'000, [this] { state.FishingActive = false; });
  }
  ~Rig() {
    // A worker on a thread of its own may not outlive the objects it uses.
    state.FishingActive = false;
    if (!ui.PumpUntil([this] { return !state.WorkerRunning.load(); })) {
      std::fputs("a test's worker did not end in time\n", stderr);
      std::abort();
    }
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // Paints every probe point so that exactly the given probes fire.
  void Show(std::initializer_list<Pass> firing) {
    auto fires = [&](Pass pass) {
      return std::find(firing.begin(), firing.end(), pass) != firing.end();
    };
    for (const ProbeRow& row : kProbeTable) {
      const TProbe& probe = state.Probe(row.id);
      desktop.SetPixel(
          probe.X, probe.Y,
          fires(row.id) == row.firesOnMatch ? static_cast<ColorRef>(probe.Color) : 0x010203);
    }
  }
  // The game's client area where the start found the interface: the probes of the hit at
  // (100, 100) are taken there again.
  void PlaceGame(Rect client) {
    desktop.MoveGameWindow(client);
    TakeProbes(desktop, state, 100, 100);
  }
  void ShowAt(std::uint64_t time, Pass pass) {
    desktop.At(time, [this, pass] { Show({pass}); });
  }
  void ClearFlagAt(std::uint64_t time) {
    desktop.At(time, [this] { state.FishingActive = false; });
  }
  void Run() { TFishing(desktop, ui, state).Execute(); }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& record : desktop.Keys())
      keys.push_back({record.key.wVk, record.key.dwFlags == kUp});
    return keys;
  }
  std::vector<std::uint64_t> KeyTimes() const {
    std::vector<std::uint64_t> times;
    for (const auto& record : desktop.Keys())
      times.push_back(record.time);
    return times;
  }
  // The times of the key-downs alone.
  std::vector<std::uint64_t> KeyDownTimes() const {
    std::vector<std::uint64_t> times;
    for (const auto& record : desktop.Keys()) {
      if ((record.key.dwFlags & kUp) == 0)
        times.push_back(record.time);
    }
    return times;
  }
  std::vector<std::uint32_t> MouseFlags() const {
    std::vector<std::uint32_t> flags;
    for (const auto& record : desktop.Mouse())
      flags.push_back(record.flags);
    return flags;
  }

  SimDesktop desktop{400, 200};
  sim::FakeUi ui;
  FishingState state;
};

}  // namespace sim
