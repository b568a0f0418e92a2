// Tests of the game pixel read against the simulated desktop: through the client area, a moved
// or closed window, and a window past the screen's left or top edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/uModul.h"
#include "support/sim_desktop.h"

namespace {

using sim::SimDesktop;
constexpr WindowHandle kGame = SimDesktop::kGameWindow;

TEST(GetGamePixel, ReadsThroughTheClientAreaAndGivesTheDcBack) {
  SimDesktop desktop(200, 100);
  desktop.OpenGameWindow(L"GameClient", {50, 20, 150, 80});
  desktop.SetPixel(60, 30, 0x123456);
  struct Case {
    std::int32_t x, y;
    ColorRef expected;
  };
  const Case cases[] = {
      {60, 30, 0x123456},      // inside
      {50, 20, 0},             // the client area's first pixel
      {49, 30, CLR_INVALID},   // left of it
      {150, 30, CLR_INVALID},  // right edge is exclusive
      {60, 19, CLR_INVALID},   // above
      {60, 80, CLR_INVALID},   // below
      {-5, -5, CLR_INVALID},   // off the screen
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetGamePixel(desktop, kGame, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(desktop.PixelReads(), std::size(cases));
  EXPECT_EQ(desktop.OpenDcs(), 0);
}

TEST(GetGamePixel, FollowsAMovedWindowAndReadsNothingThroughAClosedOne) {
  SimDesktop desktop(200, 100);
  desktop.SetPixel(10, 10, 0x555555);
  EXPECT_EQ(GetGamePixel(desktop, kGame, 10, 10), 0x555555u);
  desktop.MoveGameWindow({20, 0, 200, 100});  // the point is no longer covered
  EXPECT_EQ(GetGamePixel(desktop, kGame, 10, 10), CLR_INVALID);
  desktop.MoveGameWindow({0, 0, 200, 100});
  desktop.CloseGameWindow();
  EXPECT_EQ(GetGamePixel(desktop, kGame, 10, 10), CLR_INVALID);
  EXPECT_EQ(desktop.OpenDcs(), 0);
}

// A screen whose every pixel has a colour of its own, so a read from the wrong place shows.
void PaintDistinct(SimDesktop& desktop) {
  for (std::int32_t y = 0; y < desktop.Height(); ++y) {
    for (std::int32_t x = 0; x < desktop.Width(); ++x)
      desktop.SetPixel(x, y, static_cast<ColorRef>(y * desktop.Width() + x));
  }
}

TEST(GetGamePixel, ReadsAWindowPastTheLeftOrTopEdgeThroughTheScreen) {
  struct Case {
    const char* where;
    sim::Rect client;
    bool throughScreen;
  };
  const Case cases[] = {
      {"past the left and top edges", {-200, -100, 300, 250}, true},
      {"past the left edge only", {-40, 10, 250, 200}, true},
      {"past the top edge by less than 32", {30, -20, 300, 200}, true},
      {"on the screen", {30, 20, 300, 200}, false},
      {"past the right and bottom edges", {150, 120, 600, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SimDesktop desktop(400, 300);
    PaintDistinct(desktop);
    desktop.ShiftWindowDcReadsPastTopLeft();
    desktop.OpenGameWindow(L"GameClient", c.client);
    const ScreenPoint inside{std::max(c.client.left, 0) + 7, std::max(c.client.top, 0) + 5};
    const ScreenPoint points[] = {inside, {160, 130}, {249, 199}};
    for (const ScreenPoint p : points)
      EXPECT_EQ(GetGamePixel(desktop, kGame, p.x, p.y), desktop.PixelAt(p.x, p.y))
          << p.x << "," << p.y;
    // Outside the client area, and off the screen inside it: nothing, as through the window.
    EXPECT_EQ(GetGamePixel(desktop, kGame, c.client.right, inside.y), CLR_INVALID);
    EXPECT_EQ(GetGamePixel(desktop, kGame, inside.x, c.client.bottom), CLR_INVALID);
    EXPECT_EQ(GetGamePixel(desktop, kGame, -1, inside.y), CLR_INVALID);
    EXPECT_EQ(GetGamePixel(desktop, kGame, inside.x, -1), CLR_INVALID);
    EXPECT_EQ(desktop.ScreenDcs() > 0, c.throughScreen);
    EXPECT_EQ(desktop.OpenDcs(), 0);
  }
}

TEST(GetGamePixel, TheWindowDcPastTheTopLeftEdgeReadsShiftedByWholeTilesOf32) {
  // What the screen path avoids: the window DC answers from a point up and left of the one
  // asked for.
  SimDesktop desktop(400, 300);
  PaintDistinct(desktop);
  desktop.ShiftWindowDcReadsPastTopLeft();
  desktop.OpenGameWindow(L"GameClient", {-200, -100, 300, 250});
  const DeviceContext dc = desktop.GetDC(kGame);
  EXPECT_EQ(desktop.GetPixel(dc, 292 + 200, 216 + 100), desktop.PixelAt(100, 120));
  desktop.ReleaseDC(kGame, dc);
  EXPECT_EQ(GetGamePixel(desktop, kGame, 100, 120), desktop.PixelAt(100, 120));
}

}  // namespace
