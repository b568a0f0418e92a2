// The tray icon's left click, decided when it is made: which releases count as a click, and
// what a click recorded at its release does once the double-click time is up, against the real
// fishing command on the simulated desktop.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/status_texts.h"
#include "engine/tray_click.h"
#include "support/command_rig.h"

namespace {

using sim::CommandRig;

// Windows' default double-click rectangle, and an icon 20 px square at the screen's corner.
constexpr ScreenPoint kDoubleClick{4, 4};
constexpr WindowRect kIcon{1890, 1050, 1910, 1070};
constexpr ScreenPoint kOnIcon{1900, 1060};

TEST(TrayClick, AReleaseCountsOnlyAfterItsOwnPressWithThePointerStillOverTheIconOrNearThePress) {
  struct Step {
    bool press;
    ScreenPoint at;
    std::optional<WindowRect> icon;  // as the shell tells it, for a release
    bool click;                      // for a release: it counts
  };
  const ScreenPoint offIcon{900, 500};  // the game, where Wine's strayed release lands
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"press and release in one place", {{true, kOnIcon, {}, false}, {false, kOnIcon, {}, true}}},
      {"released within the double-click rectangle",
       {{true, kOnIcon, {}, false}, {false, {kOnIcon.x + 2, kOnIcon.y - 2}, {}, true}}},
      {"released just past it, where the shell does not say where its icon lies",
       {{true, kOnIcon, {}, false}, {false, {kOnIcon.x + 3, kOnIcon.y}, {}, false}}},
      {"released past it but still over the icon",
       {{true, {1891, 1051}, {}, false}, {false, {1908, 1068}, kIcon, true}}},
      {"a release without its press", {{false, kOnIcon, kIcon, false}}},
      // The press's release went elsewhere; the next lone release (Wine's stray one on the game,
      // or one on the icon) finds nothing left behind.
      {"a press released elsewhere, then a lone release",
       {{true, kOnIcon, {}, false},
        {false, offIcon, kIcon, false},
        {false, offIcon, kIcon, false},
        {false, kOnIcon, kIcon, false}}},
      {"two clicks",
       {{true, kOnIcon, {}, false},
        {false, kOnIcon, {}, true},
        {true, kOnIcon, {}, false},
        {false, kOnIcon, {}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayLeftClick click;
    for (const Step& step : c.steps) {
      if (step.press) {
        click.Press(step.at);
        continue;
      }
      EXPECT_EQ(click.Release(step.at, step.icon, kDoubleClick, std::nullopt), step.click);
      EXPECT_EQ(click.Held(), step.click);
      click.CarryOut(std::nullopt);
    }
  }
}

TEST(TrayClick, ADoubleClickDropsTheClickItsFirstReleaseMade) {
  TrayLeftClick click;
  click.Press(kOnIcon);
  ASSERT_TRUE(click.Release(kOnIcon, {}, kDoubleClick, std::nullopt));
  click.Drop();
  EXPECT_FALSE(click.CarryOut(std::nullopt));
  // Its last release follows no press.
  EXPECT_FALSE(click.Release(kOnIcon, {}, kDoubleClick, std::nullopt));
}

// A click released while a run is on stops that run, and one released while none is on starts
// one; whatever happens before the double-click time is up, the click does only what it meant
// then, or nothing.
TEST(TrayClick, WhatAClickMeansIsFixedAtItsReleaseAndDroppedOnceItNoLongerHolds) {
  using Change = std::function<void(CommandRig&)>;
  const Change nothing = [](CommandRig&) {};
  // The worker's end of a run by itself: the record, then the flag on the UI thread.
  const Change endsByItself = [](CommandRig& rig) {
    rig.state.Run.End(rig.desktop.Now(), status::kTimeUp);
    rig.state.FishingActive = false;
  };
  // The hotkey or the fish: the command toggles.
  const Change command = [](CommandRig& rig) { rig.command.Invoke(); };
  struct Case {
    const char* name;
    bool runOn;  // at the release
    std::vector<Change> meanwhile;
    bool carriedOut;
    bool runOnAfter;
    int starts;  // worker starts in all
  };
  const Case cases[] = {
      {"during a run, still on", true, {nothing}, true, false, 1},
      {"during a run that ended by itself meanwhile", true, {endsByItself}, false, false, 1},
      {"during a run stopped and started again meanwhile",
       true,
       {command, command},
       false,
       true,
       2},
      {"while idle, still idle", false, {nothing}, true, true, 1},
      {"while idle, a run started meanwhile", false, {command}, false, true, 1},
      {"while idle, a run started and ended meanwhile",
       false,
       {command, endsByItself},
       true,
       true,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    if (c.runOn)
      rig.command.Invoke();
    ASSERT_EQ(rig.state.FishingActive.load(), c.runOn);
    TrayLeftClick click;
    click.Press(kOnIcon);
    ASSERT_TRUE(click.Release(kOnIcon, {}, kDoubleClick, rig.command.Current()));
    for (const Change& change : c.meanwhile)
      change(rig);
    const bool carriedOut = click.CarryOut(rig.command.Current());
    EXPECT_EQ(carriedOut, c.carriedOut);
    if (carriedOut)
      rig.command.Invoke();
    EXPECT_EQ(rig.state.FishingActive.load(), c.runOnAfter);
    EXPECT_EQ(rig.starts, c.starts);
    EXPECT_FALSE(click.CarryOut(rig.command.Current()));  // once
  }
}

// A click released during a start means to stop that start: carried out in the same start (its
// timer fires in one of the start's pumps) it breaks the start off; once that start has become
// the run, it stops the run.
TEST(TrayClick, AClickReleasedDuringAStartStopsThatStartOrTheRunItBecame) {
  for (const bool inTheStart : {true, false}) {
    SCOPED_TRACE(inTheStart ? "carried out in the start" : "carried out in the run");
    CommandRig rig;
    rig.PlantSignature(3, 22);
    TrayLeftClick click;
    rig.ui.OnPump([&](int number) {
      if (number == 1) {
        click.Press(kOnIcon);
        EXPECT_TRUE(click.Release(kOnIcon, {}, kDoubleClick, rig.command.Current()));
      }
      if (inTheStart && number == 3 && click.CarryOut(rig.command.Current()))
        rig.command.Invoke();
    });
    rig.command.Invoke();
    rig.ui.OnPump(nullptr);
    if (!inTheStart) {
      ASSERT_TRUE(rig.state.FishingActive.load());
      ASSERT_TRUE(click.CarryOut(rig.command.Current()));
      rig.command.Invoke();
    }
    EXPECT_FALSE(rig.state.FishingActive.load());
    EXPECT_EQ(rig.starts, inTheStart ? 0 : 1);
    EXPECT_EQ(rig.ui.LastStatus(), status::kStopped);
  }
}

}  // namespace
