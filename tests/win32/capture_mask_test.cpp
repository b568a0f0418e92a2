// The masking of a captured band to the game's client area, held against the plain definition:
// a pixel is its colour inside the client rectangle and CLR_INVALID everywhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "win32util/dib_canvas.h"

namespace {

constexpr std::int32_t kWidth = 8;
constexpr std::int32_t kRows = 4;

struct MaskCase {
  const char* name;
  RECT client;  // screen coordinates
  std::int32_t top;
};

TEST(CaptureMask, MatchesThePixelByPixelDefinition) {
  const MaskCase cases[] = {
      {"inside", {2, 1, 6, 3}, 0},
      {"the whole band", {-5, -5, 20, 20}, 0},
      {"past the left and top edges", {-3, -2, 3, 2}, 0},
      {"past the right edge", {5, 0, 12, 4}, 0},
      {"band below the client", {0, 0, 8, 4}, 4},
      {"band above the client", {0, 10, 8, 14}, 4},
      {"band across the client's top", {1, 6, 7, 30}, 4},
      {"empty client", {3, 1, 3, 3}, 0},
  };
  std::vector<std::uint32_t> dib(kWidth * kRows);
  for (std::size_t i = 0; i < dib.size(); ++i)
    dib[i] = 0x00102030u + static_cast<std::uint32_t>(i);  // 0x00RRGGBB, each pixel its own

  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> out(dib.size(), 0);
    win32util::MaskToSpan(dib.data(), kWidth, kRows,
                          win32util::SpanInside(c.client, c.top, kWidth, kRows), out.data());
    for (std::int32_t row = 0; row < kRows; ++row) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        const std::int32_t y = c.top + row;
        const bool inside =
            x >= c.client.left && x < c.client.right && y >= c.client.top && y < c.client.bottom;
        const std::uint32_t pixel = dib[row * kWidth + x];
        const std::uint32_t colorRef =
            ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
        EXPECT_EQ(out[row * kWidth + x], inside ? colorRef : CLR_INVALID)
            << "at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
