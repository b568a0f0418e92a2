// Tests of the probe table: where the probes sit from a hit, the game's probe set written out by
// hand, and what counts as a probe's match.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/probes.h"
#include "support/worker_rig.h"

namespace {

TEST(FillProbes, PlacesEveryProbeFromTheHitUnclamped) {
  FishingState state;
  constexpr std::int32_t kX = 1900;
  constexpr std::int32_t kY = 5;
  FillProbes(state, kX, kY);  // rows above the screen, columns past its right edge
  // Every probe of the table, each where its row puts it; the pin below holds the places.
  bool aboveTheScreen = false;
  for (const ProbeRow& row : kProbeTable) {
    SCOPED_TRACE(row.name);
    const TProbe& probe = state.Probe(row.id);
    EXPECT_EQ(probe.X, kX + row.dx);
    EXPECT_EQ(probe.Y, kY + row.dy);
    EXPECT_EQ(probe.Color, row.color);
    aboveTheScreen = aboveTheScreen || probe.Y < 0;
  }
  EXPECT_TRUE(aboveTheScreen) << "the hit no longer puts a probe above the screen";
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
