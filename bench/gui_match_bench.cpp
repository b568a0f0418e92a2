// Benchmark of the signature search with tolerance over one whole 1920 x 1080 capture, against
// the exact in-memory search over the same pixels. Prints both times and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/gui_locator.h"
#include "engine/gui_match.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The best of three rounds of each search over pixels; prints one line.
void Compare(const char* what, const std::vector<ColorRef>& pixels, std::int32_t width,
             std::int32_t height) {
  const CapturedArea area{pixels.data(), 0, 0, width, height};
  double tolerant = 1e9;
  double exact = 1e9;
  int found = 0;  // printed, so neither search can be optimised away
  for (int round = 0; round < 3; ++round) {
    auto start = Clock::now();
    const GuiMatchReport report = MatchGui(area);
    tolerant = std::min(tolerant, Millis(start));
    found += static_cast<int>(report.best.size());

    start = Clock::now();
    for (std::int32_t y = 0; y < height; ++y)
      found += FindGuiInRow(pixels.data() + static_cast<std::size_t>(y) * width, width) >= 0;
    exact = std::min(exact, Millis(start));
  }
  std::printf("%d x %d, %s: search with tolerance %.1f ms, exact search %.2f ms (%.0f x) [%d]\n",
              width, height, what, tolerant, exact, tolerant / exact, found);
}

}  // namespace

int main() {
  constexpr std::int32_t kWidth = 1920;
  constexpr std::int32_t kHeight = 1080;
  std::vector<ColorRef> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  // Dark noise, on which many places come close to the dark signature.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> channel(0, 24);
  for (ColorRef& pixel : pixels)
    pixel = static_cast<ColorRef>(channel(random)) * 0x010101;
  Compare("dark noise", pixels, kWidth, kHeight);
  // All black: every place ties with the best kept so far, the slowest case.
  std::fill(pixels.begin(), pixels.end(), 0);
  Compare("black", pixels, kWidth, kHeight);
  return 0;
}
