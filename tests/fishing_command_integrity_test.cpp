// Tests of a game at another integrity level: one above ours ends the start, one whose level
// cannot be read goes on, and the simulated desktop drops input to a higher level as Windows does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/status_texts.h"
#include "support/command_rig.h"
#include "support/worker_rig.h"

namespace {

using sim::CommandRig;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using Texts = std::vector<std::wstring>;

TEST(IntegrityLevel, AGameAboveOursEndsTheStartAndOneThatCannotBeReadGoesOn) {
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> set;
    bool starts;
  };
  const Case cases[] = {
      {"game at high, we at medium",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
       },
       false},
      {"both at high",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.SetIntegrityLevel(SimDesktop::kOwnProcess, SimDesktop::kHighIntegrity);
       },
       true},
      {"game at low", [](SimDesktop& d) { d.SetIntegrityLevel(SimDesktop::kGameProcess, 0x1000); },
       true},
      {"the game's level unreadable",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.HideIntegrityLevel(SimDesktop::kGameProcess);
       },
       true},
      {"our level unreadable",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.HideIntegrityLevel(SimDesktop::kOwnProcess);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    c.set(rig.desktop);
    rig.command.Invoke();
    EXPECT_EQ(rig.starts, c.starts ? 1 : 0);
    EXPECT_EQ(rig.state.FishingActive.load(), c.starts);
    if (!c.starts) {
      EXPECT_EQ(rig.ui.Statuses(), Texts{status::kGameElevated});
      EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
      EXPECT_TRUE(rig.desktop.Foregrounds().empty());  // the game is left where it is
      EXPECT_EQ(rig.desktop.PixelReads(), 0u);
    }
  }
}

TEST(IntegrityLevel, TheSimulatedDesktopDropsInputToAHigherLevelAsWindowsDoes) {
  // What a run would get without the check at the start: every event lost without an error.
  for (Pass pass : {Pass::LeftClick, Pass::KeyQ}) {
    Rig rig;
    rig.desktop.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
    rig.Show({pass});
    rig.ClearFlagAt(1);
    rig.Run();
    EXPECT_TRUE(rig.MouseFlags().empty());
    EXPECT_TRUE(rig.Keys().empty());
    EXPECT_EQ(rig.desktop.DroppedInputs(), pass == Pass::LeftClick ? 4 : 3);  // Q up, down, release
  }
}

}  // namespace
