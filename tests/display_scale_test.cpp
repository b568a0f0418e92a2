// Display scaling: the search and the worker read the game in the game window's own DPI
// awareness, so a DPI-aware or -unaware game is found where it drew the fishing interface at
// every scale and its probes read what it drew. Without the per-thread DPI calls (Windows
// before 10 1607) a DPI-aware game on a scaled display is searched only in its top-left part.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "engine/uModul.h"
#include "support/drawn_interface.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace {

using sim::DpiAwareness;
using sim::SimDesktop;

// Logical sizes are whole numbers at every scale below.
constexpr std::int32_t kPhysicalWidth = 480;
constexpr std::int32_t kPhysicalHeight = 270;
constexpr ColorRef kBackground = 0x111111;

enum class Place { TopLeft, Centre, BottomRight };

struct Case {
  int scale;
  DpiAwareness game;
  Place place;
  bool windowed;  // the client area from physical (120, 60) to the screen's corner
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (bool windowed : {false, true}) {
    for (int scale : {100, 125, 150, 200}) {
      for (DpiAwareness game : {DpiAwareness::Aware, DpiAwareness::Unaware}) {
        for (Place place : {Place::TopLeft, Place::Centre, Place::BottomRight})
          cases.push_back({scale, game, place, windowed});
      }
    }
  }
  return cases;
}

// A DPI-aware game's DC is physical while a DPI-unaware search covers only the logical
// screen's numbers of it: a full-screen game is missed where it lies beyond them, and a
// windowed one is sought from its logical corner, so found, if at all, at a wrong place.
// Every other case is found at its true place.
bool MissedWithoutDpiCalls(const Case& c) {
  if (c.game != DpiAwareness::Aware || c.scale == 100)
    return false;
  if (c.windowed)
    return true;
  return c.place == Place::BottomRight || (c.scale == 200 && c.place == Place::Centre);
}

sim::Rect PhysicalClient(const Case& c) {
  return c.windowed ? sim::Rect{120, 60, kPhysicalWidth, kPhysicalHeight}
                    : sim::Rect{0, 0, kPhysicalWidth, kPhysicalHeight};
}

// A physical length in the game's own pixels: physical for a DPI-aware game, logical for an
// unaware one. Every length used here divides at every scale.
std::int32_t InGamePixels(const Case& c, std::int32_t physical) {
  return c.game == DpiAwareness::Aware ? physical : physical * 100 / c.scale;
}

// Where the game draws the signature in its client area, in its own pixels. Every probe point
// stays inside the client area.
ScreenPoint DrawnAt(const Case& c) {
  const sim::Rect client = PhysicalClient(c);
  const std::int32_t width = InGamePixels(c, client.right - client.left);
  const std::int32_t height = InGamePixels(c, client.bottom - client.top);
  switch (c.place) {
    case Place::TopLeft:
      return {0, 60};  // ProbeKey1 on the client area's first row
    case Place::Centre:
      return {width / 2 - 80, height / 2 + 30};  // the probes' span centred
    case Place::BottomRight:
      return {width - 161, height - 1};  // ProbeRightClick on the last column
  }
  return {};
}

// The same place in screen coordinates of the game's own awareness.
ScreenPoint TruePlace(const Case& c) {
  const sim::Rect client = PhysicalClient(c);
  const ScreenPoint at = DrawnAt(c);
  return {InGamePixels(c, client.left) + at.x, InGamePixels(c, client.top) + at.y};
}

// A full-screen game on a scaled display with the fishing interface drawn at the case's place,
// and a command whose worker start is only recorded.
struct ScaledRig {
  explicit ScaledRig(const Case& c)
      : desktop(kPhysicalWidth, kPhysicalHeight, kBackground),
        ui(desktop),
        command(desktop, ui, state,
                {LocatorMode::Band, [](Platform&, FishingUi&, FishingState&) { return true; }}) {
    desktop.OpenGameWindow(L"GameClient", PhysicalClient(c));
    desktop.SetDisplayScale(c.scale);
    desktop.SetGameDpiAwareness(c.game);
    sim::PaintInterface(desktop, DrawnAt(c));
  }

  std::vector<ColorRef> RunOnePass() { return sim::RunOnePass(desktop, ui, state); }

  SimDesktop desktop;
  sim::FakeUi ui;
  FishingState state;
  FishingCommand command;
};

testing::Message Describe(const Case& c) {
  const char* places[] = {"top-left", "centre", "bottom-right"};
  return testing::Message() << (c.windowed ? "windowed" : "full-screen") << ", " << c.scale
                            << " %, game " << (c.game == DpiAwareness::Aware ? "aware" : "unaware")
                            << ", " << places[static_cast<int>(c.place)];
}

// Found at its true place, the UI thread back in its own awareness, and one pass of a worker
// reads every probe pixel the game drew.
void ExpectFoundAndRead(ScaledRig& rig, const Case& c) {
  const ScreenPoint at = TruePlace(c);
  ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
  EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).X, at.x);
  EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).Y, at.y - 10);
  EXPECT_EQ(rig.desktop.CallingThreadDpiAwareness(), DpiAwareness::Unaware);
  EXPECT_EQ(rig.RunOnePass(), sim::DrawnColours());
  ASSERT_FALSE(rig.desktop.Keys().empty());
  EXPECT_EQ(rig.desktop.Keys().back().key.wVk, RowOf(sim::kDrawnAnswer).key);
}

TEST(DisplayScale, EveryGameIsFoundWhereItDrewAndItsProbesReadWhatItDrew) {
  for (const Case& c : AllCases()) {
    SCOPED_TRACE(Describe(c));
    ScaledRig rig(c);
    rig.command.Invoke();
    ExpectFoundAndRead(rig, c);
  }
}

TEST(DisplayScale, WithoutThePerThreadDpiCallsAnAwareGameIsSoughtInTheWrongPixels) {
  // Counted from what the command did: the runs that did not start at the true place.
  int misses = 0;
  for (const Case& c : AllCases()) {
    SCOPED_TRACE(Describe(c));
    ScaledRig rig(c);
    rig.desktop.RemoveDpiCalls();
    rig.command.Invoke();
    const ScreenPoint at = TruePlace(c);
    const bool atTruePlace = rig.ui.LastStatus() == status::kFishing &&
                             rig.state.Probe(ProbeId::KeyQ).X == at.x &&
                             rig.state.Probe(ProbeId::KeyQ).Y == at.y - 10;
    misses += atTruePlace ? 0 : 1;
    if (MissedWithoutDpiCalls(c)) {
      EXPECT_FALSE(atTruePlace);
    } else {
      ExpectFoundAndRead(rig, c);
    }
  }
  EXPECT_EQ(misses, 13);
}

TEST(DisplayScale, AGameWhoseAwarenessCannotBeReadIsSearchedAsWithoutTheCalls) {
  const Case c{150, DpiAwareness::Aware, Place::BottomRight, false};
  ScaledRig rig(c);
  rig.desktop.HideGameDpiAwareness();
  rig.command.Invoke();
  EXPECT_EQ(rig.ui.LastStatus(), status::kGuiNotFound);
  EXPECT_EQ(rig.state.GameDpiAwareness, 0u);
}

TEST(DisplayScale, TheSearchsPumpsRunInTheProgramsOwnAwareness) {
  ScaledRig rig({150, DpiAwareness::Aware, Place::BottomRight, false});
  std::vector<DpiAwareness> atPumps;
  rig.ui.OnPump([&](int) { atPumps.push_back(rig.desktop.CallingThreadDpiAwareness()); });
  rig.command.Invoke();
  ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
  // The scan's 27 reports and the four other pumps: a handler they dispatch sees the
  // program's windows as it does outside a search.
  EXPECT_EQ(atPumps, std::vector<DpiAwareness>(31, DpiAwareness::Unaware));
}

// The simulated desktop itself against Windows' rules, at 150 %: the screen size, and whether
// the screen's centre as the thread sees it reads the centre the game drew.
TEST(DisplayScale, TheSimulatedDesktopScalesByTheThreadsAndTheWindowsAwareness) {
  struct Row {
    DpiAwareness thread;
    DpiAwareness game;
    std::int32_t width;
    std::int32_t height;
    bool readsTheGamesCentre;
  };
  const Row rows[] = {
      {DpiAwareness::Unaware, DpiAwareness::Unaware, 320, 180, true},
      {DpiAwareness::Unaware, DpiAwareness::Aware, 320, 180, false},  // the DC is physical
      {DpiAwareness::Aware, DpiAwareness::Unaware, 480, 270, false},  // the DC is logical
      {DpiAwareness::Aware, DpiAwareness::Aware, 480, 270, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.thread) << static_cast<int>(row.game));
    SimDesktop desktop(kPhysicalWidth, kPhysicalHeight, kBackground);
    desktop.SetDisplayScale(150);
    desktop.SetGameDpiAwareness(row.game);
    const bool gameAware = row.game == DpiAwareness::Aware;
    desktop.PaintGame(gameAware ? 240 : 160, gameAware ? 135 : 90, {0xABCDEF});
    desktop.SetThreadDpiAwarenessContext(row.thread == DpiAwareness::Aware
                                             ? SimDesktop::kAwareContext
                                             : SimDesktop::kUnawareContext);
    const std::int32_t width = desktop.GetSystemMetrics(win::kSmCxScreen);
    const std::int32_t height = desktop.GetSystemMetrics(win::kSmCyScreen);
    EXPECT_EQ(width, row.width);
    EXPECT_EQ(height, row.height);
    const ColorRef centre = GetGamePixel(desktop, SimDesktop::kGameWindow, width / 2, height / 2);
    EXPECT_EQ(centre == 0xABCDEF, row.readsTheGamesCentre);
  }
}

}  // namespace
