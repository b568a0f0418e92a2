// Tests of the double click's pointer move: to the point the check read, an off-screen point to
// its nearest edge pixel, and normalised points back to their pixel on any virtual screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/absolute_move.h"
#include "support/worker_rig.h"

namespace {

using sim::Pass;
using sim::Rig;

TEST(PointerMove, EachDoubleClickFirstMovesToThePointTheCheckRead) {
  for (const ScreenPoint at :
       {ScreenPoint{200, 100}, ScreenPoint{0, 0}, ScreenPoint{399, 199}, ScreenPoint{123, 57}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    for (Pass pass : {Pass::LeftClick, Pass::RightClick}) {
      Rig rig;
      rig.desktop.MovePointer(at);
      rig.Show({pass});
      rig.ClearFlagAt(1);
      rig.Run();
      const std::vector<sim::PointerMoveRecord> moves = rig.desktop.PointerMoves();
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].buttonEventsBefore, 0u);
      EXPECT_EQ(moves[0].time, rig.desktop.Mouse().front().time);
      EXPECT_EQ(moves[0].to.x, at.x);
      EXPECT_EQ(moves[0].to.y, at.y);
      EXPECT_EQ(rig.MouseFlags().size(), 4u);
    }
  }
  // A withheld click moves nothing.
  Rig rig;
  rig.desktop.MovePointer({500, 100});
  rig.Show({Pass::LeftClick});
  rig.ClearFlagAt(1);
  rig.Run();
  EXPECT_TRUE(rig.desktop.PointerMoves().empty());
}

TEST(PointerMove, APointOffTheVirtualScreenGoesToItsNearestEdgePixel) {
  const WindowRect screens[] = {{0, 0, 1920, 1080}, {-1280, -300, 2560, 1440}, {0, 0, 640, 480}};
  // Windows maps n to origin + n * size / 65536; some drivers divide by 65535.
  auto pixel = [](std::uint32_t n, std::int32_t origin, std::int32_t size, std::int64_t divisor) {
    return origin + std::int64_t{n} * size / divisor;
  };
  for (const WindowRect& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.left << "," << screen.top);
    const std::int32_t width = screen.right - screen.left;
    const std::int32_t height = screen.bottom - screen.top;
    struct Off {
      ScreenPoint at;
      ScreenPoint edge;
    };
    const Off offs[] = {
        {{screen.right, screen.bottom}, {screen.right - 1, screen.bottom - 1}},
        {{screen.right + 100, screen.top - 1}, {screen.right - 1, screen.top}},
        {{screen.left - 1, screen.bottom + 7}, {screen.left, screen.bottom - 1}},
        {{screen.left - 5000, screen.top - 5000}, {screen.left, screen.top}},
    };
    for (const Off& off : offs) {
      const ScreenPoint n = NormaliseOverVirtualScreen(off.at, screen);
      for (const std::int64_t divisor : {65536, 65535}) {
        EXPECT_EQ(pixel(static_cast<std::uint32_t>(n.x), screen.left, width, divisor), off.edge.x)
            << off.at.x << " / " << divisor;
        EXPECT_EQ(pixel(static_cast<std::uint32_t>(n.y), screen.top, height, divisor), off.edge.y)
            << off.at.y << " / " << divisor;
      }
      EXPECT_LE(n.x, 65535);
      EXPECT_LE(n.y, 65535);
    }
  }
}

TEST(PointerMove, NormalisedPointsMapBackToTheirPixelOnAnyVirtualScreen) {
  const WindowRect screens[] = {
      {0, 0, 1920, 1080},         // one monitor
      {-1920, 0, 1920, 1080},     // a second one left of the primary
      {0, -1200, 3840, 1080},     // one above, wider
      {-1280, -300, 2560, 1440},  // odd sizes and a negative origin
      {0, 0, 640, 480},
  };
  // Windows maps n to origin + n * size / 65536; some drivers divide by 65535.
  for (const WindowRect& screen : screens) {
    const std::int32_t width = screen.right - screen.left;
    for (std::int32_t x = screen.left; x < screen.right; x += 7) {
      const std::int64_t n = NormaliseAxis(x, screen.left, width);
      ASSERT_LE(n, 65535);
      ASSERT_EQ(screen.left + n * width / 65536, x) << screen.left << " " << width;
      ASSERT_EQ(screen.left + n * width / 65535, x) << screen.left << " " << width;
    }
    const ScreenPoint last{screen.right - 1, screen.bottom - 1};
    const ScreenPoint normalised = NormaliseOverVirtualScreen(last, screen);
    EXPECT_EQ(screen.left + std::int64_t{normalised.x} * width / 65536, last.x);
    EXPECT_EQ(screen.top + std::int64_t{normalised.y} * (screen.bottom - screen.top) / 65536,
              last.y);
  }
}

}  // namespace
