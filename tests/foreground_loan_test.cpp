// Tests of the foreground our windows borrow from the game during a start or a run, and give back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/foreground_loan.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Pass;
using sim::Rig;
using sim::SimDesktop;

constexpr WindowHandle kOther = 0x4040;  // another program's window

// The program's own window, in our process, and a popup the game owns.
constexpr WindowHandle kOurs = 0x7070;
constexpr WindowHandle kGamePopup = 0x5050;

TEST(ForegroundLoan, TheGameGetsBackWhatOurWindowsTookOnlyWhileItIsStillOurs) {
  struct Case {
    const char* name;
    bool runOn;
    WindowHandle frontBefore;  // when our window was about to take the foreground
    bool userLeft;             // another program was activated before we were done
    WindowHandle frontWhenDone;
    bool runEndsMeanwhile;
    bool givenBack;
  };
  const Case cases[] = {
      {"taken from the game during a run", true, SimDesktop::kGameWindow, false, kOurs, false,
       true},
      {"taken from a popup of the game", true, kGamePopup, false, kOurs, false, true},
      {"the user went to another program", true, SimDesktop::kGameWindow, true, kOther, false,
       false},
      {"the user went to another program and came back to ours", true, SimDesktop::kGameWindow,
       true, kOurs, false, false},
      {"another program in front when done, unannounced", true, SimDesktop::kGameWindow, false,
       kOther, false, false},
      {"no window in front when done", true, SimDesktop::kGameWindow, false, 0, false, false},
      {"taken from another program", true, kOther, false, kOurs, false, false},
      {"taken while no run was on", false, SimDesktop::kGameWindow, false, kOurs, false, false},
      {"the run ended before we were done", true, SimDesktop::kGameWindow, false, kOurs, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    desktop.AddWindow(kOther, {0, 0, 100, 100});
    desktop.AddWindow(kGamePopup, {100, 100, 150, 150}, 0, SimDesktop::kGameWindow);
    desktop.SetWindowProcess(kGamePopup, SimDesktop::kGameProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    state.FishingActive = c.runOn;
    ::ForegroundLoan loan(desktop, state);
    desktop.GiveForegroundTo(c.frontBefore);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    loan.Taking();  // a second click on our own window changes nothing
    if (c.userLeft)
      loan.ProgramDeactivated();
    if (c.runEndsMeanwhile)
      state.FishingActive = false;
    desktop.GiveForegroundTo(c.frontWhenDone);
    loan.GiveBack();
    const std::vector<sim::ForegroundRecord> given = desktop.Foregrounds();
    if (c.givenBack) {
      ASSERT_EQ(given.size(), 1u);
      EXPECT_EQ(given[0].window, SimDesktop::kGameWindow);
      // Once only: our window in front again without a new loan keeps it.
      desktop.GiveForegroundTo(kOurs);
      loan.GiveBack();
      EXPECT_EQ(desktop.Foregrounds().size(), 1u);
    } else {
      EXPECT_TRUE(given.empty());
    }
  }
}

// A loan ends with its giving back and with its run: later, our window in front without a loan
// taken keeps the foreground, in the same run and in the next one.
TEST(ForegroundLoan, EndsWhenGivenBackAndWithItsRun) {
  for (const bool runEnds : {false, true}) {
    SCOPED_TRACE(runEnds ? "the run ended before we were done" : "given back");
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    state.FishingActive = true;
    ::ForegroundLoan loan(desktop, state);
    desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    if (runEnds)
      state.FishingActive = false;
    loan.GiveBack();
    const std::size_t given = desktop.Foregrounds().size();
    EXPECT_EQ(given, runEnds ? 0u : 1u);

    // The next run (or the same one): the user brings our window to the front from the tray,
    // which takes nothing from the game, and is done with it.
    state.FishingActive = true;
    desktop.GiveForegroundTo(kOurs);
    loan.GiveBack();
    EXPECT_EQ(desktop.Foregrounds().size(), given);
  }
}

TEST(ForegroundLoan, FishingResumesInThePassAfterOurWindowGaveTheForegroundBack) {
  Rig rig;
  rig.desktop.AddWindow(kOurs, {300, 150, 400, 200});
  rig.desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
  ::ForegroundLoan loan(rig.desktop, rig.state);
  rig.Show({Pass::Key1});
  // Our tray menu opens at 100 and is dismissed at 1000, between the passes at 600 and 1200.
  using sim::kTapPassMs, timing::kTapHoldMs;
  constexpr std::uint64_t kResumes = 2 * kTapPassMs;  // 1200
  rig.desktop.At(100, [&] {
    loan.Taking();
    rig.desktop.GiveForegroundTo(kOurs);
  });
  rig.desktop.At(kResumes - 200, [&] { loan.GiveBack(); });
  rig.ClearFlagAt(kResumes + 1);
  rig.Run();
  EXPECT_EQ(rig.KeyTimes(),
            (std::vector<std::uint64_t>{0, kTapHoldMs, kResumes, kResumes + kTapHoldMs}));
}

// A press on our window during a start (the start has brought the game in front) borrows the
// foreground as one during a run does, and the drag's end gives it back to the game; a start
// that has ended by then, without a run, gets nothing.
TEST(ForegroundLoan, IsTakenAndGivenBackDuringAStartAsDuringARun) {
  struct Case {
    const char* name;
    bool startingWhenTaken;
    bool startingWhenDone;
    bool runOnWhenDone;
    bool givenBack;
  };
  const Case cases[] = {
      {"a drag inside the start", true, true, false, true},
      {"a drag that outlasts the start into the run", true, false, true, true},
      {"a start that failed before the drag's end", true, false, false, false},
      {"no start and no run", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    bool starting = c.startingWhenTaken;
    ::ForegroundLoan loan(desktop, state, [&] { return starting; });
    desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    starting = c.startingWhenDone;
    state.FishingActive = c.runOnWhenDone;
    loan.GiveBack();
    const std::vector<sim::ForegroundRecord> given = desktop.Foregrounds();
    ASSERT_EQ(given.size(), c.givenBack ? 1u : 0u);
    if (c.givenBack) {
      EXPECT_EQ(given[0].window, SimDesktop::kGameWindow);
    }
  }
}

}  // namespace
