// Unit tests of the shell's window placement arithmetic (shell/placement.h); no OS needed.
#include "shell/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using placement::BesideTaskbar;
using placement::CentredOnDesktop;
using placement::Rect;

struct TaskbarCase {
  const char* name;
  Rect taskbar;
  std::int32_t desktopHeight;
  std::int32_t screenWidth;
  std::int32_t left;
  std::int32_t top;
};

class BesideTaskbarTest : public testing::TestWithParam<TaskbarCase> {};

TEST_P(BesideTaskbarTest, PlacesTheMainWindow) {
  const TaskbarCase& c = GetParam();
  const placement::Point at = BesideTaskbar(c.taskbar, c.desktopHeight, c.screenWidth, 200, 100);
  EXPECT_EQ(at.left, c.left);
  EXPECT_EQ(at.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Taskbars, BesideTaskbarTest,
    testing::Values(
        // Flush with one edge of a 1920 x 1080 screen, 20 or 40 pixels thick.
        TaskbarCase{"Bottom", {0, 1060, 1920, 1080}, 1080, 1920, 1720, 960},
        TaskbarCase{"Top", {0, 0, 1920, 40}, 1080, 1920, 1720, 980},
        TaskbarCase{"Left", {0, 0, 40, 1080}, 1080, 1920, 1720, 980},
        TaskbarCase{"Right", {1880, 0, 1920, 1080}, 1080, 1920, 1680, 980},
        TaskbarCase{"None", {0, 0, 0, 0}, 1080, 1920, 1720, 980},
        // Only an exact zero counts as flush: a negative corner moves the window by the
        // taskbar's whole extent on both axes.
        TaskbarCase{"NegativeCorner", {-2, -2, 1922, 42}, 1080, 1920, -204, 936},
        // Two monitors stacked: the height is the virtual desktop's, the width the primary's.
        TaskbarCase{"TallVirtualDesktop", {0, 2120, 1920, 2160}, 2160, 1920, 1720, 2020}),
    [](const testing::TestParamInfo<TaskbarCase>& info) { return std::string(info.param.name); });

struct DesktopCase {
  const char* name;
  std::int32_t left, top, width, height;
  std::int32_t wantLeft, wantTop;
};

class CentredOnDesktopTest : public testing::TestWithParam<DesktopCase> {};

TEST_P(CentredOnDesktopTest, PlacesTheHelpWindow) {
  const DesktopCase& c = GetParam();
  const placement::Point at = CentredOnDesktop(c.left, c.top, c.width, c.height, 434, 382);
  EXPECT_EQ(at.left, c.wantLeft);
  EXPECT_EQ(at.top, c.wantTop);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, CentredOnDesktopTest,
    testing::Values(DesktopCase{"OneMonitor", 0, 0, 1920, 1080, 743, 349},
                    // Primary on the right: the window straddles the seam between the two.
                    DesktopCase{"PrimaryOnTheRight", -1920, 0, 3840, 1080, -217, 349},
                    // Each half is rounded down on its own: 1365 / 2 - 434 / 2 = 682 - 217.
                    DesktopCase{"OddSizes", 0, 0, 1365, 767, 465, 192},
                    DesktopCase{"SmallerThanTheWindow", 0, 0, 400, 300, 0, 0},
                    DesktopCase{"SmallerAndOffset", -100, -50, 400, 300, -100, -50}),
    [](const testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

struct DisplayChangeCase {
  const char* name;
  Rect window;
  Rect virtualScreen;
  bool moves;  // to the place beside the taskbar, (1080, 600) in every case
};

TEST(BackOnScreen, MovesOnlyAWindowNoLongerWhollyOnTheVirtualScreen) {
  const placement::Point beside{1080, 600};
  const DisplayChangeCase cases[] = {
      // 1920 x 1080 shrunk to 1280 x 720: the old corner place lies past both edges.
      {"the old corner, wholly off", {1720, 960, 1920, 1060}, {0, 0, 1280, 720}, true},
      {"past the right edge by one pixel", {1081, 300, 1281, 400}, {0, 0, 1280, 720}, true},
      {"past the bottom edge by one pixel", {500, 621, 700, 721}, {0, 0, 1280, 720}, true},
      {"past the left edge", {-1, 300, 199, 400}, {0, 0, 1280, 720}, true},
      {"above the top", {500, -50, 700, 50}, {0, 0, 1280, 720}, true},
      {"flush with the bottom-right corner", {1080, 620, 1280, 720}, {0, 0, 1280, 720}, false},
      {"flush with the top-left corner", {0, 0, 200, 100}, {0, 0, 1280, 720}, false},
      {"where the user dragged it", {300, 200, 500, 300}, {0, 0, 1280, 720}, false},
      // A second monitor left of the primary: negative coordinates lie on the screen.
      {"on a monitor left of the primary", {-900, 300, -700, 400}, {-1920, 0, 1280, 1080}, false},
      {"that monitor gone", {-900, 300, -700, 400}, {0, 0, 1280, 720}, true},
      // And one above it: each edge is compared with its own.
      {"on a monitor above the primary", {300, -800, 500, -700}, {0, -1080, 1920, 1080}, false},
      {"on a monitor above and left of it",
       {-900, -800, -700, -700},
       {-1920, -1080, 1920, 1080},
       false},
  };
  for (const DisplayChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<placement::Point> to =
        placement::BackOnScreen(c.window, c.virtualScreen, beside);
    ASSERT_EQ(to.has_value(), c.moves);
    if (to) {
      EXPECT_EQ(to->left, beside.left);
      EXPECT_EQ(to->top, beside.top);
    }
  }
}

}  // namespace
