// The worker's pass under Wine against the game simulator, its pauses left out: the real worker
// (TFishing over Win32Platform, in the game's DPI awareness as the start leaves it) runs passes
// for a while in each of three kinds (every probe idle; the Q key's probe lit, a press of the
// key pressed last each pass; the right click's probe lit, a double click each pass), both
// ways in alternate rounds: its probes from one copy of the game's picture, and with no capture
// session to be had, six live reads (a window DC, one GetPixel, its release, each). Beside
// them the floor, a pass of six such reads and a sleep. Printed per pass: the wall time, the
// process's CPU time (medians of the rounds), the two ways' ratio, and each platform call's
// count and time, the costliest first. Windows-only.
// Usage: pass_bench [--short]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "driver/test_fishing_ui.h"
#include "engine/dpi_scope.h"
#include "engine/fishing_state.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "median.h"
#include "platform/win32/win32_platform.h"
#include "win32util/qpc_clock.h"

namespace {

using namespace e2e;
using gamesim::Probe;

// CPU time of this process (every thread), in microseconds.
double ProcessCpuMicros() {
  FILETIME created, exited, kernel, user;
  ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto micros = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10.0;
  };
  return micros(kernel) + micros(user);
}

// Win32Platform with every call counted and timed, and its pauses skipped: the worker's pass
// runs back to back. A pass ends at the sleep of kPassSleepMs that closes it.
class TimedPlatform final : public Platform {
  template <typename Call>
  auto Timed(const char* name, Call call) {
    const std::uint64_t start = win32util::QpcMicros();
    auto result = call();
    const double micros = static_cast<double>(win32util::QpcMicros() - start);
    const std::lock_guard lock(mutex_);
    Cost& cost = costs_[name];
    ++cost.calls;
    cost.micros += micros;
    return result;
  }

 public:
  static constexpr std::uint32_t kPassSleepMs = 500;

  struct Cost {
    long calls = 0;
    double micros = 0;
  };

  void StopAfter(long sleeps, std::atomic<bool>* active) {
    stopAfter_ = sleeps;
    active_ = active;
  }
  long Sleeps() const { return sleeps_.load(); }
  std::map<std::string, Cost> Costs() const {
    const std::lock_guard lock(mutex_);
    return costs_;
  }
  void Reset() {
    const std::lock_guard lock(mutex_);
    costs_.clear();
    sleeps_ = 0;
  }
  // No capture session to be had: the worker reads each probe live.
  void RefuseCaptures(bool refuse) { refuseCaptures_ = refuse; }

  WindowHandle FindWindowW(const wchar_t* c, const wchar_t* n) override {
    return Timed("FindWindowW", [&] { return real_.FindWindowW(c, n); });
  }
  bool SetForegroundWindow(WindowHandle w) override {
    return Timed("SetForegroundWindow", [&] { return real_.SetForegroundWindow(w); });
  }
  std::intptr_t SendMessageTimeoutW(WindowHandle w, std::uint32_t m, std::uintptr_t wp,
                                    std::intptr_t lp, std::uint32_t f, std::uint32_t t,
                                    std::uintptr_t* r) override {
    return Timed("SendMessageTimeoutW",
                 [&] { return real_.SendMessageTimeoutW(w, m, wp, lp, f, t, r); });
  }
  bool IsWindow(WindowHandle w) override {
    return Timed("IsWindow", [&] { return real_.IsWindow(w); });
  }
  bool IsIconic(WindowHandle w) override {
    return Timed("IsIconic", [&] { return real_.IsIconic(w); });
  }
  WindowHandle GetForegroundWindow() override {
    return Timed("GetForegroundWindow", [&] { return real_.GetForegroundWindow(); });
  }
  WindowHandle GetAncestor(WindowHandle w, std::uint32_t f) override {
    return Timed("GetAncestor", [&] { return real_.GetAncestor(w, f); });
  }
  bool GetCursorPos(ScreenPoint* p) override {
    return Timed("GetCursorPos", [&] { return real_.GetCursorPos(p); });
  }
  WindowHandle WindowFromPoint(ScreenPoint p) override {
    return Timed("WindowFromPoint", [&] { return real_.WindowFromPoint(p); });
  }
  bool GetClientRect(WindowHandle w, WindowRect* r) override {
    return Timed("GetClientRect", [&] { return real_.GetClientRect(w, r); });
  }
  bool ScreenToClient(WindowHandle w, ScreenPoint* p) override {
    return Timed("ScreenToClient", [&] { return real_.ScreenToClient(w, p); });
  }
  DeviceContext GetDC(WindowHandle w) override {
    return Timed("GetDC", [&] { return real_.GetDC(w); });
  }
  ColorRef GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) override {
    return Timed("GetPixel", [&] { return real_.GetPixel(dc, x, y); });
  }
  int ReleaseDC(WindowHandle w, DeviceContext dc) override {
    return Timed("ReleaseDC", [&] { return real_.ReleaseDC(w, dc); });
  }
  std::uint32_t MapVirtualKeyW(std::uint32_t c, std::uint32_t t) override {
    return Timed("MapVirtualKeyW", [&] { return real_.MapVirtualKeyW(c, t); });
  }
  std::uint32_t SendInput(const KeyboardEvent& k) override {
    return Timed("SendInput", [&] { return real_.SendInput(k); });
  }
  void mouse_event(std::uint32_t f, std::uint32_t x, std::uint32_t y, std::uint32_t d,
                   std::uintptr_t e) override {
    Timed("mouse_event", [&] {
      real_.mouse_event(f, x, y, d, e);
      return 0;
    });
  }
  std::int16_t GetAsyncKeyState(std::int32_t k) override {
    return Timed("GetAsyncKeyState", [&] { return real_.GetAsyncKeyState(k); });
  }
  void Sleep(std::uint32_t ms) override {
    if (ms == kPassSleepMs && ++sleeps_ >= stopAfter_ && active_ != nullptr)
      active_->store(false);
  }
  std::int32_t GetSystemMetrics(std::int32_t i) override {
    return Timed("GetSystemMetrics", [&] { return real_.GetSystemMetrics(i); });
  }
  DpiAwarenessContext GetWindowDpiAwarenessContext(WindowHandle w) override {
    return real_.GetWindowDpiAwarenessContext(w);
  }
  DpiAwarenessContext SetThreadDpiAwarenessContext(DpiAwarenessContext c) override {
    return Timed("SetThreadDpiAwarenessContext",
                 [&] { return real_.SetThreadDpiAwarenessContext(c); });
  }
  std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle w) override {
    if (refuseCaptures_)
      return nullptr;
    std::unique_ptr<ScreenCapture> real =
        Timed("BeginScreenCapture", [&] { return real_.BeginScreenCapture(w); });
    if (!real)
      return nullptr;
    return std::make_unique<TimedCapture>(*this, std::move(real));
  }
  std::uint32_t GetWindowThreadProcessId(WindowHandle w, std::uint32_t* p) override {
    return real_.GetWindowThreadProcessId(w, p);
  }
  std::uint32_t GetCurrentProcessId() override { return real_.GetCurrentProcessId(); }
  bool GetProcessIntegrityLevel(std::uint32_t p, std::uint32_t* l) override {
    return real_.GetProcessIntegrityLevel(p, l);
  }
  std::uint64_t GetTickCount64() override { return real_.GetTickCount64(); }
  bool RegisterHotKey(WindowHandle w, int id, std::uint32_t modifiers, std::uint32_t key) override {
    return real_.RegisterHotKey(w, id, modifiers, key);
  }
  bool UnregisterHotKey(WindowHandle w, int id) override { return real_.UnregisterHotKey(w, id); }

 private:
  // The session's calls, timed as the platform's are; its end (the window DC's release) too.
  class TimedCapture final : public ScreenCapture {
   public:
    TimedCapture(TimedPlatform& platform, std::unique_ptr<ScreenCapture> real)
        : platform_(platform), real_(std::move(real)) {}
    ~TimedCapture() override {
      platform_.Timed("ScreenCapture end", [&] {
        real_.reset();
        return 0;
      });
    }
    std::optional<WindowRect> ClientOnScreen() override {
      return platform_.Timed("ScreenCapture::ClientOnScreen",
                             [&] { return real_->ClientOnScreen(); });
    }
    bool CaptureBandAt(const WindowRect& client, std::int32_t left, std::int32_t top,
                       std::int32_t width, std::int32_t rows, ColorRef* out) override {
      return platform_.Timed("ScreenCapture::CaptureBandAt", [&] {
        return real_->CaptureBandAt(client, left, top, width, rows, out);
      });
    }

   private:
    TimedPlatform& platform_;
    std::unique_ptr<ScreenCapture> real_;
  };

  Win32Platform real_;
  std::atomic<bool> refuseCaptures_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Cost> costs_;
  std::atomic<long> sleeps_{0};
  long stopAfter_ = 0;
  std::atomic<bool>* active_ = nullptr;
};

struct Figures {
  double wallMicros = 0;  // per pass
  double cpuMicros = 0;
  std::map<std::string, TimedPlatform::Cost> costs;  // totals
  long passes = 0;
};

void Print(const char* name, const Figures& f, const Figures* floor) {
  std::printf("%-22s %6.0f us wall  %6.0f us CPU a pass", name, f.wallMicros, f.cpuMicros);
  if (floor != nullptr && floor->cpuMicros > 0)
    std::printf("  (%.2f x the floor's wall, %.2f x its CPU)", f.wallMicros / floor->wallMicros,
                f.cpuMicros / floor->cpuMicros);
  std::printf("\n");
  std::vector<std::pair<std::string, TimedPlatform::Cost>> calls(f.costs.begin(), f.costs.end());
  std::sort(calls.begin(), calls.end(),
            [](const auto& a, const auto& b) { return a.second.micros > b.second.micros; });
  for (const auto& [call, cost] : calls) {
    std::printf("    %-28s %5.1f calls %7.0f us a pass\n", call.c_str(),
                static_cast<double>(cost.calls) / f.passes, cost.micros / f.passes);
  }
}

Figures FloorOnThisThread(TimedPlatform& platform, const FishingState& state, long passes);

// The floor: six reads of the probes' client points, each through a window DC of its own,
// and the pass's sleep (skipped here as in the worker's passes), on a thread of its own in the
// game's DPI awareness, as the worker reads (on this thread GetDC cost three times as much).
Figures Floor(TimedPlatform& platform, const FishingState& state, long passes) {
  Figures f;
  std::thread([&] { f = FloorOnThisThread(platform, state, passes); }).join();
  return f;
}

Figures FloorOnThisThread(TimedPlatform& platform, const FishingState& state, long passes) {
  const DpiAwarenessScope gameDpi(platform, state.GameDpiAwareness);
  platform.Reset();
  const double cpu = ProcessCpuMicros();
  const std::uint64_t start = win32util::QpcMicros();
  for (long pass = 0; pass < passes; ++pass) {
    for (const ProbeRow& row : kProbeTable) {
      const TProbe& probe = state.Probe(row.id);
      const DeviceContext dc = platform.GetDC(state.GameWnd);
      platform.GetPixel(dc, probe.X - state.GameClientArea.left,
                        probe.Y - state.GameClientArea.top);
      platform.ReleaseDC(state.GameWnd, dc);
    }
    platform.Sleep(0);
  }
  Figures f;
  f.passes = passes;
  f.wallMicros = static_cast<double>(win32util::QpcMicros() - start) / passes;
  f.cpuMicros = (ProcessCpuMicros() - cpu) / passes;
  f.costs = platform.Costs();
  return f;
}

// The real worker for `sleeps` pass-closing sleeps; a double-click pass has several.
Figures Worker(TimedPlatform& platform, FishingState& state, long sleeps, long sleepsAPass) {
  TestFishingUi ui;
  platform.Reset();
  state.FishingActive.store(true);
  platform.StopAfter(sleeps, &state.FishingActive);
  const double cpu = ProcessCpuMicros();
  const std::uint64_t start = win32util::QpcMicros();
  Figures f;
  if (!TFishing::Start(platform, ui, state))
    return f;
  WaitFor([&] { return !state.WorkerRunning.load(); }, 60s);
  f.passes = std::max(1L, platform.Sleeps() / sleepsAPass);
  f.wallMicros = static_cast<double>(win32util::QpcMicros() - start) / f.passes;
  f.cpuMicros = (ProcessCpuMicros() - cpu) / f.passes;
  f.costs = platform.Costs();
  return f;
}

// One kind of pass both ways, in alternate rounds so that a slow stretch of the machine falls on
// both alike: the medians of the rounds, and the calls of the last round of each.
struct BothWays {
  Figures live;
  Figures copied;
};

BothWays Kind(TimedPlatform& platform, FishingState& state, long sleeps, long sleepsAPass,
              int rounds) {
  std::vector<double> wall[2];
  std::vector<double> cpu[2];
  BothWays both;
  for (int round = 0; round < rounds; ++round) {
    for (const bool copies : {false, true}) {
      platform.RefuseCaptures(!copies);
      Figures& f = copies ? both.copied : both.live;
      f = Worker(platform, state, sleeps, sleepsAPass);
      wall[copies].push_back(f.wallMicros);
      cpu[copies].push_back(f.cpuMicros);
    }
  }
  platform.RefuseCaptures(false);
  for (const bool copies : {false, true}) {
    Figures& f = copies ? both.copied : both.live;
    f.wallMicros = Median(wall[copies]);
    f.cpuMicros = Median(cpu[copies]);
  }
  return both;
}

void PrintBoth(const char* name, const BothWays& both, const Figures& floor) {
  std::printf(
      "%s: six live reads %6.0f us wall %6.0f us CPU | one copy %6.0f us wall %6.0f us "
      "CPU | live/copy %.2f x wall %.2f x CPU\n",
      name, both.live.wallMicros, both.live.cpuMicros, both.copied.wallMicros,
      both.copied.cpuMicros, both.live.wallMicros / both.copied.wallMicros,
      both.live.cpuMicros / both.copied.cpuMicros);
  const std::string live = std::string("  ") + name + ", six live reads";
  const std::string copied = std::string("  ") + name + ", one copy";
  Print(live.c_str(), both.live, &floor);
  Print(copied.c_str(), both.copied, &floor);
}

int Run(long passes, int rounds) {
  TimedPlatform platform;
  const auto game = Simulator::Launch();
  game->SetAllProbesIdle();
  ::SetForegroundWindow(game->Window());
  if (!WaitFor([&] { return ::GetForegroundWindow() == game->Window(); }, 3s)) {
    std::fprintf(stderr, "pass_bench: the simulator did not get the focus\n");
    return 1;
  }
  // The pointer rests on the game, so a double click is admitted and sent.
  const RECT client = game->ClientOnScreen();
  ::SetCursorPos((client.left + client.right) / 2, (client.top + client.bottom) / 2);

  FishingState state;
  state.GameWnd = reinterpret_cast<WindowHandle>(game->Window());
  // As the start does: the worker runs in the game's awareness (its in-sight check and one
  // ask for the client area a pass) only where the start read that awareness, and the probes
  // are taken in it.
  state.GameDpiAwareness = platform.GetWindowDpiAwarenessContext(state.GameWnd);
  if (state.GameDpiAwareness == 0) {
    std::fprintf(stderr, "pass_bench: the game's DPI awareness cannot be read\n");
    return 1;
  }
  {
    const DpiAwarenessScope gameDpi(platform, state.GameDpiAwareness);
    const POINT hit = game->SignatureOnScreen();
    TakeProbes(platform, state, hit.x, hit.y);
  }

  std::printf("pass_bench: %ld passes a kind and way, %d rounds, pauses skipped, per pass\n",
              passes, rounds);
  const Figures floor = Floor(platform, state, passes);
  Print("floor: 6 reads, sleep", floor, nullptr);
  const BothWays idle = Kind(platform, state, passes, 1, rounds);
  PrintBoth("worker, all idle", idle, floor);
  game->SetProbe(Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).expected);
  state.LastKey = 'Q';
  const BothWays key = Kind(platform, state, passes, 1, rounds);
  PrintBoth("worker, Q pressed", key, floor);
  game->SetAllProbesIdle();
  // A click probe acts when its expected colour is gone.
  game->SetProbe(Probe::RightClick, gamesim::kDarkPrompt);
  // A right click's pass closes with its three waits and the pass's own sleep.
  const BothWays click = Kind(platform, state, passes * 4, 4, rounds);
  PrintBoth("worker, right click", click, floor);
  game->SetAllProbesIdle();
  state.Input.ReleaseKeys(platform);
  std::printf(
      "pass_bench floor_cpu_us %.0f idle_cpu_us live %.0f copy %.0f key_cpu_us live %.0f copy "
      "%.0f click_cpu_us live %.0f copy %.0f idle live/copy cpu %.2f\n",
      floor.cpuMicros, idle.live.cpuMicros, idle.copied.cpuMicros, key.live.cpuMicros,
      key.copied.cpuMicros, click.live.cpuMicros, click.copied.cpuMicros,
      idle.live.cpuMicros / idle.copied.cpuMicros);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const bool quick = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  try {
    return Run(quick ? 30 : 300, quick ? 1 : 3);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pass_bench: %s\n", error.what());
    return 1;
  }
}
