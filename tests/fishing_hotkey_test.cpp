// Tests of the fishing hotkey's registration on the simulated desktop: the first combination no
// other program holds, and nothing left registered once it is released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fishing_hotkey.h"
#include "support/sim_desktop.h"

namespace {

constexpr WindowHandle kMainWindow = 0x4040;
constexpr std::uint32_t kCtrlAlt = win::kModControl | win::kModAlt;
constexpr std::uint32_t kCtrlAltShift = kCtrlAlt | win::kModShift;

TEST(FishingHotkey, RegistersTheFirstCombinationNoOtherProgramHolds) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> taken;  // modifiers of F held by other programs
    const wchar_t* active;             // nullptr: none
    std::uint32_t modifiers;
  };
  const Case cases[] = {
      {"free", {}, L"Ctrl+Alt+F", kCtrlAlt},
      {"Ctrl+Alt+F taken", {kCtrlAlt}, L"Ctrl+Alt+Shift+F", kCtrlAltShift},
      {"the fallback alone taken", {kCtrlAltShift}, L"Ctrl+Alt+F", kCtrlAlt},
      {"both taken", {kCtrlAlt, kCtrlAltShift}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimDesktop desktop;
    for (std::uint32_t modifiers : c.taken)
      desktop.TakeHotKey(modifiers, kVkF);
    FishingHotkey hotkey(desktop);
    const HotkeyCombination* got = hotkey.Register(kMainWindow);
    EXPECT_EQ(got, hotkey.Active());
    const std::vector<sim::SimDesktop::HotKey> held = desktop.HotKeys();
    if (c.active == nullptr) {
      EXPECT_EQ(got, nullptr);
      EXPECT_TRUE(held.empty());
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::wstring(got->name), c.active);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].window, kMainWindow);
    EXPECT_EQ(held[0].id, FishingHotkey::kId);
    // Held down, the key toggles the run once, not at the keyboard's repeat rate.
    EXPECT_EQ(held[0].modifiers, c.modifiers | win::kModNoRepeat);
    EXPECT_EQ(held[0].virtualKey, kVkF);
  }
}

TEST(FishingHotkey, IsReleasedAtTheEndAndByItsOwnerGoing) {
  sim::SimDesktop desktop;
  {
    FishingHotkey hotkey(desktop);
    ASSERT_NE(hotkey.Register(kMainWindow), nullptr);
    // A second registration replaces the first rather than hold two.
    ASSERT_NE(hotkey.Register(kMainWindow), nullptr);
    EXPECT_EQ(desktop.HotKeys().size(), 1u);
    hotkey.Release();
    EXPECT_TRUE(desktop.HotKeys().empty());
    EXPECT_EQ(hotkey.Active(), nullptr);
    hotkey.Release();  // nothing held: nothing to give back
    ASSERT_NE(hotkey.Register(kMainWindow), nullptr);
  }
  EXPECT_TRUE(desktop.HotKeys().empty());
  // Given back, the combination is free for the next program.
  FishingHotkey next(desktop);
  ASSERT_NE(next.Register(0x5050), nullptr);
  EXPECT_EQ(std::wstring(next.Active()->name), L"Ctrl+Alt+F");
}

TEST(FishingHotkey, AKeyHeldDownTogglesOnceAndOnlyItsReleaseLetsTheNextPressThrough) {
  sim::SimDesktop desktop;
  FishingHotkey hotkey(desktop);
  ASSERT_NE(hotkey.Register(kMainWindow), nullptr);
  // F held over [0, 1500): the first message is taken, every repeat after it is not, also
  // the ones handled after the key went up but before a poll saw it (queued behind a start).
  desktop.HoldKey(static_cast<std::int32_t>(kVkF), 0, 1500);
  EXPECT_TRUE(hotkey.Take());
  int taken = 0;
  for (int repeat = 0; repeat < 40; ++repeat) {
    taken += hotkey.Take();
    desktop.Sleep(33);
    if (desktop.Now() < 1000) {
      EXPECT_FALSE(hotkey.Poll());  // polls while still held change nothing
    }
  }
  EXPECT_EQ(taken, 0);
  desktop.Sleep(500);           // let go at 1500
  EXPECT_FALSE(hotkey.Take());  // a stale repeat: no poll has seen the release yet
  EXPECT_TRUE(hotkey.Poll());
  // A new press is a press of its own.
  desktop.HoldKey(static_cast<std::int32_t>(kVkF), desktop.Now(), desktop.Now() + 100);
  EXPECT_TRUE(hotkey.Take());
  EXPECT_FALSE(hotkey.Take());
}

}  // namespace
