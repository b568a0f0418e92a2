// Reaction time of the real worker (TFishing over Win32Platform) to the game simulator: from
// the moment a prompt probe shows its colour on the screen to the moment the simulator
// receives the key. Two paths are timed in one run, in pairs at the same phase of the pass, in a
// random order: a press of the key pressed last (a key-down alone) and a switch to the other
// key (its key-up, two 50 ms pauses, then its key-down). Windows-only, under Wine; --short runs
// a few changes.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "driver/driver.h"
#include "driver/test_fishing_ui.h"
#include "engine/fishing_state.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "engine/uModul.h"
#include "platform/win32/win32_platform.h"
#include "win32util/qpc_clock.h"

namespace {

using namespace e2e;
using gamesim::Probe;

double Percentile(std::vector<double> values, double share) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least that share of the values at or below it.
  const std::size_t rank = static_cast<std::size_t>(share * values.size() + 0.999999);
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void PrintRow(const char* name, const std::vector<double>& ms) {
  std::printf("%-10s %4zu changes   median %7.1f ms   p95 %7.1f ms   max %7.1f ms\n", name,
              ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.95),
              ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
}

// Microseconds per GetGamePixel through the simulator's window, over many reads.
double PixelReadMicros(Platform& platform, const Simulator& game) {
  const POINT at = game.ProbeOnScreen(Probe::KeyQ);
  constexpr int kReads = 300;
  const std::uint64_t start = win32util::QpcMicros();
  for (int i = 0; i < kReads; ++i) {
    GetGamePixel(platform, reinterpret_cast<WindowHandle>(game.Window()), at.x, at.y);
  }
  return static_cast<double>(win32util::QpcMicros() - start) / kReads;
}

int Run(int changes) {
  Win32Platform platform;
  const auto game = Simulator::Launch();
  game->SetAllProbesIdle();
  ::SetForegroundWindow(game->Window());
  if (!WaitFor([&] { return ::GetForegroundWindow() == game->Window(); }, 3s)) {
    std::fprintf(stderr, "reaction_bench: the simulator did not get the focus\n");
    return 1;
  }
  const double readMicros = PixelReadMicros(platform, *game);

  TestFishingUi ui;
  FishingState state;
  state.GameWnd = reinterpret_cast<WindowHandle>(game->Window());
  const POINT hit = game->SignatureOnScreen();
  TakeProbes(platform, state, hit.x, hit.y);
  state.FishingActive.store(true);
  if (!TFishing::Start(platform, ui, state)) {
    std::fprintf(stderr, "reaction_bench: no worker\n");
    return 1;
  }

  // Each phase of the pass is tried once with the same key and once with a switch, in a
  // random order. A random path per change lets the two draw different phases: a reaction
  // spreads evenly over 0..600 ms, so with 100 changes a path its median's standard error is
  // about 30 ms, and with a fixed seed every run repeated one draw whose medians differed by
  // 165 ms, where each change's switch took 100 ms more than the same key at its phase.
  std::mt19937 random(20261222);
  std::bernoulli_distribution switchFirst(0.5);
  bool pairSwitchesFirst = true;
  std::vector<double> same;
  std::vector<double> switched;
  int missed = 0;
  WORD last = 0;
  // The first change only settles LastKey; it is not counted.
  for (int trial = -1; trial < changes; ++trial) {
    if (trial >= 0 && trial % 2 == 0)
      pairSwitchesFirst = switchFirst(random);
    const bool isSwitch = trial < 0 || (trial % 2 == 0) == pairSwitchesFirst;
    const WORD key = isSwitch ? (last == 'Q' ? 'E' : 'Q') : last;
    const Probe probe = key == 'Q' ? Probe::KeyQ : Probe::KeyE;
    // The changes are spread evenly over the pass (a golden-ratio sequence over 0..600 ms
    // after the last key), so the median does not depend on a lucky draw.
    const double phase = std::fmod((trial < 0 ? 0 : trial / 2 + 1) * 0.6180339887, 1.0);
    PumpFor(std::chrono::milliseconds(static_cast<int>(phase * 600)));

    const std::size_t from = game->EventCount();
    game->SetProbe(probe, gamesim::SiteOf(probe).expected);
    SimEvent down;
    const bool arrived =
        game->WaitForEvent([&](const SimEvent& e) { return e.IsKeyDown(key); }, from, 3s, &down);
    game->SetAllProbesIdle();
    if (!arrived) {
      ++missed;
      continue;
    }
    last = key;
    std::uint64_t shown = 0;
    for (const SimEvent& e : game->Events(from)) {
      if (e.message == gamesim::kProbeChanged && shown == 0)
        shown = e.micros;
    }
    if (trial < 0 || shown == 0)
      continue;
    (isSwitch ? switched : same).push_back((down.micros - shown) / 1000.0);
  }

  {
    EscapeHold escape;
    WaitFor([&] { return !state.WorkerRunning.load(); }, 5s);
  }
  if (state.WorkerRunning.load()) {
    std::fprintf(stderr, "reaction_bench: the worker did not stop\n");
    std::fflush(nullptr);
    ::ExitProcess(1);  // it would outlive the state it reads
  }

  std::vector<double> all = same;
  all.insert(all.end(), switched.begin(), switched.end());
  std::printf("reaction_bench: probe shown -> key received, %d changes, %d missed\n", changes,
              missed);
  std::printf("one GetGamePixel through the game window: %.0f us\n", readMicros);
  PrintRow("same key", same);
  PrintRow("switch", switched);
  PrintRow("all", all);
  const double bound = 500 + 6 * readMicros / 1000.0;
  std::printf("design bound: one pass + reads = %.1f ms (+100 ms for a switch)\n", bound);
  if (!same.empty() && !switched.empty()) {
    std::printf("ratio switch / same key: median %.2f, p95 %.2f\n",
                Percentile(switched, 0.5) / Percentile(same, 0.5),
                Percentile(switched, 0.95) / Percentile(same, 0.95));
  }
  return missed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  try {
    return Run(quick ? 8 : 200);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reaction_bench: %s\n", error.what());
    return 1;
  }
}
