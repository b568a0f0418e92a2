// Portable locator benchmark on the simulated desktop: how the band scan and its in-memory
// search grow with the screen, on a screen without element 0 and on one made of it.
// Engine side, no OS calls. Usage: locator_scaling_bench [--short]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui_locator.h"
#include "support/sim_desktop.h"

namespace {

struct Size {
  std::int32_t width;
  std::int32_t height;
};

double MedianMs(int runs, const std::function<void()>& work) {
  work();  // untimed: the first run pays for cold caches and fresh pages
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
  }
  std::sort(times.begin(), times.end());
  const std::size_t mid = times.size() / 2;
  return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
}

// Every row searched in memory; the number of hits, so the work cannot be optimised away.
std::int32_t SearchAll(const std::vector<ColorRef>& screen, const Size& size) {
  std::int32_t hits = 0;
  for (std::int32_t y = 0; y < size.height; ++y) {
    hits += FindGuiInRow(screen.data() + static_cast<std::size_t>(y) * size.width, size.width) >= 0;
  }
  return hits;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = argc > 1 && std::string(argv[1]) == "--short";
  const int runs = shortRun ? 3 : 9;
#ifndef NDEBUG
  std::printf("note: an unoptimised build; configure with -DCMAKE_BUILD_TYPE=Release to time\n");
#endif
  std::printf("locator scaling on the simulated desktop, median of %d runs\n", runs);
  std::printf("%-10s %10s %10s %8s %12s %12s %10s\n", "screen", "scan ms", "copy ms", "scan/copy",
              "search ns/px", "dark ns/px", "scan ns/px");

  const ScanRowHooks noHooks{[] { return false; }, [](std::int32_t) {}};
  // A colour of the game's water: no element of the signature.
  constexpr ColorRef kBackdrop = 0x965A1E;
  bool failed = false;
  double firstScanMs = 0;
  double firstPixels = 0;
  for (const Size size : {Size{640, 480}, Size{1920, 1080}, Size{3840, 2160}}) {
    sim::SimDesktop desktop(size.width, size.height, kBackdrop);
    ScanResult result;
    const double scanMs = MedianMs(runs, [&] {
      result = ScanForGui(desktop, sim::SimDesktop::kGameWindow, {0, 0, size.width, size.height},
                          noHooks, LocatorMode::Band);
    });
    // The floor on this desktop: one capture of every pixel, no search.
    std::vector<ColorRef> screen(static_cast<std::size_t>(size.width) * size.height);
    const double copyMs = MedianMs(runs, [&] {
      desktop.BeginScreenCapture(sim::SimDesktop::kGameWindow)
          ->CaptureBand(0, 0, size.width, size.height, screen.data());
    });
    std::int32_t hits = 0;
    const double searchMs = MedianMs(runs, [&] { hits += SearchAll(screen, size); });
    // A dark scene: every pixel is element 0 (and element 1), so every try reads three.
    std::fill(screen.begin(), screen.end(), GuiSignature[0]);
    const double darkMs = MedianMs(runs, [&] { hits += SearchAll(screen, size); });
    if (result.outcome != ScanOutcome::NotFound || hits != 0) {
      std::printf("FAILED: a signature found on a screen without one\n");
      failed = true;
    }

    const double pixels = static_cast<double>(size.width) * size.height;
    if (firstPixels == 0) {
      firstPixels = pixels;
      firstScanMs = scanMs;
    }
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    std::printf("%-10s %10.2f %10.2f %8.2f %12.2f %12.2f %10.2f  (pixels x%.2f, scan x%.2f)\n",
                name.c_str(), scanMs, copyMs, scanMs / copyMs, searchMs * 1e6 / pixels,
                darkMs * 1e6 / pixels, scanMs * 1e6 / pixels, pixels / firstPixels,
                scanMs / firstScanMs);
  }
  return failed ? 1 : 0;
}
