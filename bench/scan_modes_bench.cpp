// Benchmark of the locator's two modes on the simulated desktop: the band scan against the
// single-pixel scan over a whole 1920 x 1080 screen without a hit, and the in-memory row search
// against a plain pass over the same memory. Prints the ratios of each pair, measured in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/gui_locator.h"
#include "support/sim_desktop.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Noise with element 0 of the signature at about one pixel in 500, as dark pixels go.
void FillNoise(sim::SimDesktop& desktop, std::mt19937& random) {
  std::uniform_int_distribution<ColorRef> colour(0, 0xFFFFFF);
  std::uniform_int_distribution<int> rare(0, 499);
  for (std::int32_t y = 0; y < desktop.Height(); ++y) {
    for (std::int32_t x = 0; x < desktop.Width(); ++x) {
      desktop.SetPixel(x, y, rare(random) == 0 ? GuiSignature[0] : colour(random));
    }
  }
}

double TimeScan(sim::SimDesktop& desktop, LocatorMode mode) {
  const ScanRowHooks hooks{[] { return false; }, [](std::int32_t) {}};
  const auto start = Clock::now();
  const ScanResult result = ScanForGui(desktop, sim::SimDesktop::kGameWindow,
                                       {0, 0, desktop.Width(), desktop.Height()}, hooks, mode);
  const double seconds = Seconds(start);
  if (result.outcome != ScanOutcome::NotFound)
    std::puts("unexpected hit");
  return seconds;
}

// The straightforward in-memory search: every try compares up to ten pixels.
std::int32_t NaiveFindInRow(const ColorRef* row, std::int32_t width) {
  for (std::int32_t x = 0; x + 10 <= width; ++x) {
    if (std::equal(GuiSignature.begin(), GuiSignature.end(), row + x))
      return x;
  }
  return -1;
}

}  // namespace

int main() {
  std::mt19937 random(7);
  sim::SimDesktop desktop(1920, 1080);
  FillNoise(desktop, random);

  const double band = TimeScan(desktop, LocatorMode::Band);
  const double single = TimeScan(desktop, LocatorMode::SinglePixel);
  std::printf(
      "whole-screen scan, simulated desktop: band %.4f s, single-pixel %.4f s, "
      "single/band %.1f\n",
      band, single, single / band);

  // The row search alone, over one captured screen held in memory.
  const std::int32_t width = desktop.Width();
  const std::int32_t height = desktop.Height();
  std::vector<ColorRef> screen(static_cast<std::size_t>(width) * height);
  desktop.BeginScreenCapture(sim::SimDesktop::kGameWindow)
      ->CaptureBand(0, 0, width, height, screen.data());
  constexpr int kRepeats = 50;
  std::int64_t sink = 0;

  auto start = Clock::now();
  for (int r = 0; r < kRepeats; ++r) {
    for (std::int32_t y = 0; y < height; ++y)
      sink += FindGuiInRow(&screen[y * width], width);
  }
  const double search = Seconds(start);

  start = Clock::now();
  for (int r = 0; r < kRepeats; ++r) {
    for (std::int32_t y = 0; y < height; ++y)
      sink += NaiveFindInRow(&screen[y * width], width);
  }
  const double naive = Seconds(start);

  start = Clock::now();
  for (int r = 0; r < kRepeats; ++r) {
    sink += std::count(screen.begin(), screen.end(), static_cast<ColorRef>(CLR_INVALID - r));
  }
  const double pass = Seconds(start);

  const double pixels = static_cast<double>(screen.size()) * kRepeats;
  std::printf(
      "row search: %.2f ns/pixel; naive tries %.2f ns/pixel (naive/search %.2f); "
      "plain pass %.2f ns/pixel (search/pass %.2f)  [%lld]\n",
      search * 1e9 / pixels, naive * 1e9 / pixels, naive / search, pass * 1e9 / pixels,
      search / pass, static_cast<long long>(sink));
  return 0;
}
