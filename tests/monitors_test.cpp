// Several monitors: the search covers the virtual screen in the game window's own DPI
// awareness, so a game on any monitor, at any scale, DPI-aware or not, is found where it drew
// the fishing interface and its probes read what it drew; a game across two monitors is read
// right on each part. Wine shows one monitor only, so these run on the simulated desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/screen_geometry.h"
#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "engine/uModul.h"
#include "support/drawn_interface.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace {

using sim::DpiAwareness;
using sim::Monitor;
using sim::SimDesktop;

// Every monitor is this size; logical sizes are whole at 100 and 150 %.
constexpr std::int32_t kWidth = 480;
constexpr std::int32_t kHeight = 270;
constexpr ColorRef kBackground = 0x111111;

enum class Layout { PrimaryLeft, PrimaryRight, PrimaryTop, PrimaryBottom };
enum class Where { Primary, Secondary, AcrossBoth };
enum class Place { TopLeft, FarCorner };

struct Case {
  Layout layout;
  int primaryScale;
  int secondaryScale;
  Where where;
  DpiAwareness game;
  Place place;
};

sim::Rect SecondaryRect(Layout layout) {
  switch (layout) {
    case Layout::PrimaryLeft:
      return {kWidth, 0, 2 * kWidth, kHeight};
    case Layout::PrimaryRight:
      return {-kWidth, 0, 0, kHeight};
    case Layout::PrimaryTop:
      return {0, kHeight, kWidth, 2 * kHeight};
    case Layout::PrimaryBottom:
      return {0, -kHeight, kWidth, 0};
  }
  return {};
}

constexpr sim::Rect kPrimary{0, 0, kWidth, kHeight};

// The game's client area, physical: one monitor, or half of each of two side by side.
sim::Rect PhysicalClient(const Case& c) {
  if (c.where == Where::Primary)
    return kPrimary;
  const sim::Rect secondary = SecondaryRect(c.layout);
  if (c.where == Where::Secondary)
    return secondary;
  const std::int32_t left = std::min(kPrimary.left, secondary.left) + kWidth / 2;
  return {left, 0, left + kWidth, kHeight};
}

// The monitor whose dpi scales the game: the one holding most of it, the primary on a tie.
sim::Rect GameMonitor(const Case& c) {
  return c.where == Where::Secondary ? SecondaryRect(c.layout) : kPrimary;
}
int GameMonitorScale(const Case& c) {
  return c.where == Where::Secondary ? c.secondaryScale : c.primaryScale;
}

// A physical length in the game's own pixels.
std::int32_t InGamePixels(const Case& c, std::int32_t physical) {
  return c.game == DpiAwareness::Aware ? physical : physical * 100 / GameMonitorScale(c);
}

// The client corner in the game's awareness: physical for an aware game; for an unaware one
// scaled about its monitor's corner.
ScreenPoint ClientCorner(const Case& c) {
  const sim::Rect client = PhysicalClient(c);
  const sim::Rect monitor = GameMonitor(c);
  return {monitor.left + InGamePixels(c, client.left - monitor.left),
          monitor.top + InGamePixels(c, client.top - monitor.top)};
}

// Where the game draws the signature, in its own pixels. Across two monitors the Q, E and R
// probes lie on the left one and the click probes on the right one.
ScreenPoint DrawnAt(const Case& c) {
  const sim::Rect client = PhysicalClient(c);
  const std::int32_t width = InGamePixels(c, client.right - client.left);
  const std::int32_t height = InGamePixels(c, client.bottom - client.top);
  if (c.where == Where::AcrossBoth)
    return {width / 2 - 100, height / 2};
  return c.place == Place::TopLeft ? ScreenPoint{0, 60} : ScreenPoint{width - 161, height - 1};
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  const int scales[][2] = {{100, 100}, {100, 150}, {150, 100}};
  for (Layout layout :
       {Layout::PrimaryLeft, Layout::PrimaryRight, Layout::PrimaryTop, Layout::PrimaryBottom}) {
    for (const auto& scale : scales) {
      for (DpiAwareness game : {DpiAwareness::Aware, DpiAwareness::Unaware}) {
        for (Where where : {Where::Primary, Where::Secondary, Where::AcrossBoth}) {
          const bool sideBySide = layout == Layout::PrimaryLeft || layout == Layout::PrimaryRight;
          if (where == Where::AcrossBoth && !sideBySide)
            continue;
          for (Place place : {Place::TopLeft, Place::FarCorner})
            cases.push_back({layout, scale[0], scale[1], where, game, place});
        }
      }
    }
  }
  return cases;
}

testing::Message Describe(const Case& c) {
  const char* layouts[] = {"primary left", "primary right", "primary top", "primary bottom"};
  const char* wheres[] = {"on the primary", "on the secondary", "across both"};
  return testing::Message() << layouts[static_cast<int>(c.layout)] << ", " << c.primaryScale
                            << " % / " << c.secondaryScale << " %, game "
                            << (c.game == DpiAwareness::Aware ? "aware " : "unaware ")
                            << wheres[static_cast<int>(c.where)] << ", "
                            << (c.place == Place::TopLeft ? "top-left" : "far corner");
}

struct MonitorsRig {
  explicit MonitorsRig(const Case& c)
      : desktop(
            {Monitor{kPrimary, c.primaryScale}, Monitor{SecondaryRect(c.layout), c.secondaryScale}},
            kBackground),
        ui(desktop),
        command(desktop, ui, state,
                {LocatorMode::Band, [](Platform&, FishingUi&, FishingState&) { return true; }}) {
    desktop.OpenGameWindow(L"GameClient", PhysicalClient(c));
    desktop.SetGameDpiAwareness(c.game);
    sim::PaintInterface(desktop, DrawnAt(c));
  }

  SimDesktop desktop;
  sim::FakeUi ui;
  FishingState state;
  FishingCommand command;
};

TEST(Monitors, AGameOnAnyMonitorIsFoundWhereItDrewAndItsProbesReadWhatItDrew) {
  const std::vector<Case> cases = AllCases();
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c));
    MonitorsRig rig(c);
    rig.command.Invoke();
    ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
    const ScreenPoint corner = ClientCorner(c);
    const ScreenPoint at = DrawnAt(c);
    EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).X, corner.x + at.x);
    EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).Y, corner.y + at.y - 10);
    EXPECT_EQ(sim::RunOnePass(rig.desktop, rig.ui, rig.state), sim::DrawnColours());
    ASSERT_FALSE(rig.desktop.Keys().empty());
    EXPECT_EQ(rig.desktop.Keys().front().key.wVk, RowOf(sim::kDrawnAnswer).key);
    // The progress counts from the virtual screen's top, wherever the primary lies in it.
    std::vector<int> percentages;
    const std::wstring prefix = status::kProgressPrefix;
    for (const std::wstring& text : rig.ui.Statuses()) {
      if (text.starts_with(prefix))
        percentages.push_back(std::stoi(text.substr(prefix.size())));
    }
    ASSERT_FALSE(percentages.empty());
    EXPECT_EQ(percentages.front(), 0);
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_LE(percentages.back(), 100);
  }
}

// The double click's pin (an absolute move before the position-less buttons, for Wine) lands
// on the very physical pixel the pointer is on: no scale, monitor layout or game awareness
// moves it. Without the per-thread DPI calls no pin is made.
TEST(Monitors, TheDoubleClicksPinMovesThePointerByNoPixel) {
  int pinned = 0;
  for (const bool dpiCalls : {true, false}) {
    for (const Case& c : AllCases()) {
      // Without the calls a scaled DPI-aware game is not found at all: unscaled layouts only.
      if (!dpiCalls && (c.primaryScale != 100 || c.secondaryScale != 100))
        continue;
      // Points of the client area on the game's monitor: an unaware game's view of a pointer
      // on the other monitor is scaled by that monitor, and the pointer check withholds there.
      const sim::Rect whole = PhysicalClient(c);
      const sim::Rect monitor = GameMonitor(c);
      const sim::Rect client{std::max(whole.left, monitor.left), std::max(whole.top, monitor.top),
                             std::min(whole.right, monitor.right),
                             std::min(whole.bottom, monitor.bottom)};
      const ScreenPoint pointers[] = {
          {(client.left + client.right) / 2, (client.top + client.bottom) / 2},
          {client.left + 7, client.top + 3},
          {client.right - 1, client.bottom - 1},
      };
      MonitorsRig rig(c);
      if (!dpiCalls)
        rig.desktop.RemoveDpiCalls();
      rig.command.Invoke();
      ASSERT_EQ(rig.ui.LastStatus(), status::kFishing) << Describe(c);
      rig.state.Probe(ProbeId::LeftClick).Color =
          0x123456;  // each pass's one action: a left double click
      for (const ScreenPoint pointer : pointers) {
        SCOPED_TRACE(Describe(c) << ", pointer at " << pointer.x << "," << pointer.y
                                 << (dpiCalls ? "" : ", no DPI calls"));
        const std::size_t before = rig.desktop.PointerMoves().size();
        rig.desktop.MovePointer(pointer);
        rig.state.FishingActive = true;
        sim::RunOnePass(rig.desktop, rig.ui, rig.state);
        ASSERT_EQ(rig.desktop.Mouse().size() % 4, 0u);
        const std::vector<sim::PointerMoveRecord> moves = rig.desktop.PointerMoves();
        if (!dpiCalls) {
          EXPECT_EQ(moves.size(), before);
          continue;
        }
        ASSERT_EQ(moves.size(), before + 1);
        EXPECT_EQ(moves.back().buttonEventsBefore + 4, rig.desktop.Mouse().size());
        EXPECT_EQ(moves.back().to.x - pointer.x, 0);
        EXPECT_EQ(moves.back().to.y - pointer.y, 0);
        ++pinned;
      }
    }
  }
  EXPECT_EQ(pinned, 3 * static_cast<int>(AllCases().size()));
}

// The simulated desktop's monitors against Windows' rules, primary at 150 % on the right of
// a secondary at 100 %: the virtual screen as each awareness sees it.
TEST(Monitors, TheVirtualScreenIsTheRectangleAroundTheMonitorsAsTheThreadSeesThem) {
  SimDesktop desktop({Monitor{kPrimary, 150}, Monitor{{-kWidth, -100, 0, kHeight - 100}, 100}},
                     kBackground);
  struct Row {
    DpiAwareness thread;
    WindowRect screen;
    std::int32_t primaryWidth;
  };
  const Row rows[] = {
      // Unaware: the primary 320 x 180 at its corner, the secondary as it is.
      {DpiAwareness::Unaware, {-kWidth, -100, 320, 180}, 320},
      {DpiAwareness::Aware, {-kWidth, -100, kWidth, kHeight}, kWidth},
  };
  for (const Row& row : rows) {
    desktop.SetThreadDpiAwarenessContext(row.thread == DpiAwareness::Aware
                                             ? SimDesktop::kAwareContext
                                             : SimDesktop::kUnawareContext);
    const WindowRect screen = VirtualScreen(desktop);
    EXPECT_EQ(screen.left, row.screen.left);
    EXPECT_EQ(screen.top, row.screen.top);
    EXPECT_EQ(screen.right, row.screen.right);
    EXPECT_EQ(screen.bottom, row.screen.bottom);
    EXPECT_EQ(desktop.GetSystemMetrics(win::kSmCxScreen), row.primaryWidth);
  }
  // Between the monitors' differing heights nothing is shown.
  EXPECT_EQ(desktop.PixelAt(-1, kHeight - 50), CLR_INVALID);
  EXPECT_EQ(desktop.PixelAt(-1, -50), kBackground);
}

// A window past the virtual screen's left or top edge is read through the screen, also
// where that edge lies at negative coordinates; one on a monitor left of the primary reads
// through its own DC.
TEST(Monitors, OnlyAWindowPastTheVirtualScreensEdgeIsReadThroughTheScreen) {
  struct Row {
    const char* name;
    sim::Rect client;
    bool throughTheScreen;
  };
  const Row rows[] = {
      {"on the left monitor", {-400, 20, -100, 200}, false},
      {"past the left monitor's left edge", {-520, 20, -220, 200}, true},
      {"past the top edge", {-300, -30, 0, 150}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SimDesktop desktop({Monitor{kPrimary}, Monitor{{-kWidth, 0, 0, kHeight}}}, kBackground);
    desktop.ShiftWindowDcReadsPastTopLeft();
    desktop.OpenGameWindow(L"GameClient", row.client);
    const ScreenPoint point{row.client.left + 150, row.client.top + 60};
    desktop.SetPixel(point.x, point.y, 0xABCDEF);
    EXPECT_EQ(GetGamePixel(desktop, SimDesktop::kGameWindow, point.x, point.y), 0xABCDEFu);
    EXPECT_EQ(desktop.ScreenDcs(), row.throughTheScreen ? 1 : 0);
  }
}

}  // namespace
