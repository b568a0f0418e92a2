// Unit tests of the shell's window placement arithmetic (shell/placement.h); no OS needed.
#include "shell/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/sim_desktop.h"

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
    const Rect monitors[] = {c.virtualScreen};
    const std::optional<placement::Point> to =
        placement::BackOnScreen(c.window, monitors, beside, false);
    ASSERT_EQ(to.has_value(), c.moves);
    if (to) {
      EXPECT_EQ(to->left, beside.left);
      EXPECT_EQ(to->top, beside.top);
    }
  }
}

// The monitor tables of the simulated desktop's layouts: a window counts as on the screen only
// where the monitors themselves cover all of it, not the rectangle around them.
TEST(OnMonitors, CountsOnlyWhatTheMonitorsThemselvesCover) {
  // The primary, and a smaller one to its right whose lower right is a corner no monitor shows.
  const std::vector<sim::Monitor> table = {{{0, 0, 1920, 1080}}, {{1920, 0, 3200, 720}}};
  std::vector<Rect> monitors;
  for (const sim::Monitor& monitor : table)
    monitors.push_back(monitor.rect);
  const sim::SimDesktop desktop(table, 0);
  struct Case {
    const char* name;
    Rect window;
    bool on;
  };
  const Case cases[] = {
      {"on the primary", {1720, 960, 1920, 1060}, true},
      {"on the second", {2900, 100, 3100, 200}, true},
      {"across the seam", {1800, 100, 2000, 200}, true},
      {"in the dead corner", {2500, 800, 2700, 900}, false},
      {"across the seam into the dead corner", {1800, 700, 2000, 800}, false},
      {"past the second's bottom by one row", {2900, 621, 3100, 721}, false},
      {"past every monitor", {3300, 100, 3500, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placement::OnMonitors(c.window, monitors), c.on);
    // Inside the rectangle around them all, the dead corner included.
    EXPECT_EQ(placement::WhollyInside(c.window, desktop.VirtualScreenRect()),
              c.window.right <= 3200);
    const std::optional<placement::Point> to =
        placement::BackOnScreen(c.window, monitors, {1720, 960}, false);
    EXPECT_EQ(to.has_value(), !c.on);
  }
}

// A main window the program placed beside the taskbar goes back there after any change, one
// the user moved only once it is off the monitors.
TEST(BackOnScreen, PutsAWindowTheProgramPlacedBesideTheTaskbarAgain) {
  const Rect monitors[] = {{0, 0, 1920, 1080}};
  const placement::Point beside{1720, 940};
  const Rect midScreen{1080, 600, 1280, 700};  // where the smaller screen's corner put it
  const std::optional<placement::Point> placed =
      placement::BackOnScreen(midScreen, monitors, beside, true);
  ASSERT_TRUE(placed.has_value());
  EXPECT_EQ(placed->left, beside.left);
  EXPECT_EQ(placed->top, beside.top);
  EXPECT_FALSE(placement::BackOnScreen(midScreen, monitors, beside, false).has_value());
}

}  // namespace
