// Tests of the pixel read, the key injection and the probe table against the simulated desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/probes.h"
#include "engine/send_key.h"
#include "engine/uModul.h"
#include "support/sim_desktop.h"
#include "support/worker_rig.h"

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

TEST(SendKey, KeepsLowBytesAndSendsKeyUpAlone) {
  struct Case {
    std::uint32_t vk, scan, flags;
    bool up;
    std::uint16_t wVk, wScan;
    std::uint32_t dwFlags;
  };
  const Case cases[] = {
      {0x51, 0x10, 0, false, 0x51, 0x10, 0},
      {0x51, 0x10, 0, true, 0x51, 0x10, 2},
      {0x45, 0x12, 0x0001, true, 0x45, 0x12, 2},        // Flags never ride on a key-up
      {0x45, 0x12, 0x0001, false, 0x45, 0x12, 0x0001},  // and do on a key-down
      {0x152, 0x1E0, 0, false, 0x52, 0xE0, 0},          // high bytes dropped
      {0x99, 0, 0, false, 0x99, 0, 0},                  // no scan code
  };
  for (const Case& c : cases) {
    SimDesktop desktop(10, 10);
    desktop.SetScanCode(c.vk, c.scan);
    SendKey(desktop, c.vk, c.flags, c.up);
    const auto keys = desktop.Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key.wVk, c.wVk) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.wScan, c.wScan) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.dwFlags, c.dwFlags) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.time, 0u);
    EXPECT_EQ(keys[0].key.dwExtraInfo, 0u);
  }
}

TEST(FillProbes, PlacesEveryProbeFromTheHitUnclamped) {
  FishingState state;
  FillProbes(state, 1900, 5);  // rows above the screen, columns past its right edge
  struct Expected {
    const TProbe& probe;
    std::int32_t x, y, color;
  };
  const Expected expected[] = {
      {state.Probe(ProbeId::KeyQ), 1900, -5, 0xC5A064},
      {state.Probe(ProbeId::KeyE), 1920, -5, 0xDF8D4E},
      {state.Probe(ProbeId::KeyR), 1970, -5, 0xFDA561},
      {state.Probe(ProbeId::LeftClick), 2020, -5, 0x555555},
      {state.Probe(ProbeId::RightClick), 2060, -5, 0x555555},
      {state.Probe(ProbeId::Key1), 1950, -55, 0x003D8B},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(e.probe.X, e.x);
    EXPECT_EQ(e.probe.Y, e.y);
    EXPECT_EQ(e.probe.Color, e.color);
  }
}

// The probe set as the game defines it, written out here rather than read from the probe
// table, in the order a pass tests the probes.
TEST(ProbeSet, EachProbeSitsFiresAndActsAsTheGameDefinesIt) {
  enum class Fires { WhenPresent, WhenAbsent };
  struct GameProbe {
    ProbeId id;
    std::int32_t dx, dy;
    ColorRef color;
    Fires fires;
    ProbeAction action;
    std::uint16_t key;
  };
  const GameProbe game[] = {
      {ProbeId::LeftClick, 120, -10, 0x555555, Fires::WhenAbsent, ProbeAction::LeftDoubleClick, 0},
      {ProbeId::RightClick, 160, -10, 0x555555, Fires::WhenAbsent, ProbeAction::RightDoubleClick,
       0},
      {ProbeId::Key1, 50, -60, 0x003D8B, Fires::WhenAbsent, ProbeAction::TapKey, 0x31},
      {ProbeId::KeyQ, 0, -10, 0xC5A064, Fires::WhenPresent, ProbeAction::PressKey, 0x51},
      {ProbeId::KeyE, 20, -10, 0xDF8D4E, Fires::WhenPresent, ProbeAction::PressKey, 0x45},
      {ProbeId::KeyR, 70, -10, 0xFDA561, Fires::WhenPresent, ProbeAction::PressKey, 0x52},
  };
  ASSERT_EQ(kProbeTable.size(), std::size(game)) << "a probe the game does not define";
  for (std::size_t i = 0; i < std::size(game); ++i) {
    const GameProbe& p = game[i];
    const ProbeRow& row = kProbeTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.id, p.id);
    EXPECT_EQ(row.dx, p.dx);
    EXPECT_EQ(row.dy, p.dy);
    EXPECT_EQ(static_cast<ColorRef>(row.color), p.color);
    EXPECT_EQ(row.firesOnMatch, p.fires == Fires::WhenPresent);
    EXPECT_EQ(row.action, p.action);
    EXPECT_EQ(row.key, p.key);
  }

  // A worker that sees the game's picture with just this probe calling for its action takes
  // that action. The picture is painted from the list above, not from the table.
  constexpr ColorRef kOther = 0x010203;
  for (const GameProbe& firing : game) {
    SCOPED_TRACE(static_cast<int>(firing.id));
    sim::Rig rig;  // its signature hit is at (100, 100)
    for (const GameProbe& p : game) {
      const bool present = (&p == &firing) == (p.fires == Fires::WhenPresent);
      rig.desktop.SetPixel(100 + p.dx, 100 + p.dy, present ? p.color : kOther);
    }
    rig.state.LastKey = firing.key;  // a press of the key held last is its key-down alone
    rig.ClearFlagAt(1);
    rig.Run();
    const auto mouse = rig.MouseFlags();
    switch (firing.action) {
      case ProbeAction::LeftDoubleClick:
        EXPECT_EQ(mouse, sim::LeftDoubleClick());
        EXPECT_TRUE(rig.Keys().empty());
        break;
      case ProbeAction::RightDoubleClick:
        EXPECT_EQ(mouse, sim::RightDoubleClick());
        EXPECT_TRUE(rig.Keys().empty());
        break;
      case ProbeAction::TapKey:
        EXPECT_TRUE(mouse.empty());
        EXPECT_EQ(rig.Keys(), (std::vector<sim::Key>{{firing.key, false}, {firing.key, true}}));
        break;
      case ProbeAction::PressKey:
        EXPECT_TRUE(mouse.empty());
        // Down by the press, up by the run's end.
        EXPECT_EQ(rig.Keys(), (std::vector<sim::Key>{{firing.key, false}, {firing.key, true}}));
        break;
    }
  }
}

TEST(ProbeMatches, IsWholeValueEqualityThatCannotMatchAnInvalidRead) {
  const TProbe probe{0, 0, 0x555555};
  EXPECT_TRUE(ProbeMatches(probe, 0x555555));
  EXPECT_FALSE(ProbeMatches(probe, 0x555556));  // one unit in one channel
  EXPECT_FALSE(ProbeMatches(probe, 0x01555555));
  EXPECT_FALSE(ProbeMatches(probe, CLR_INVALID));
  EXPECT_FALSE(ProbeMatches({0, 0, -1}, CLR_INVALID));  // signed -1 is not 0xFFFFFFFF
}

}  // namespace
