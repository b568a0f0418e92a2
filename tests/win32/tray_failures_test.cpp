// What the tray does when the shell refuses its icon, and the tip's timer: a window sent into
// the tray stays on the screen while the shell refuses the icon and goes into the tray when the
// taskbar is created again; the one-second tip timer runs only during a run with the icon
// shown, and hands over the tip alone. Runs under Wine on the tray alone; no shell is involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/status_texts.h"
#include "shell/toolkit/tray.h"
#include "tray_rig.h"

namespace {

struct Handed {
  DWORD message;
  UINT flags;
};
std::vector<Handed> handed;
bool refuse = false;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  handed.push_back({message, data->uFlags});
  return refuse ? FALSE : TRUE;
}

TEST(TrayFailures, ARefusedIconKeepsTheWindowOnTheScreenUntilTheTaskbarIsCreatedAgain) {
  TrayRig rig(&RecordingShell);
  ASSERT_TRUE(rig.Create());
  ::ShowWindow(rig.hwnd(), SW_SHOWNA);
  handed.clear();
  refuse = true;
  rig.tray.GoToTray();
  EXPECT_TRUE(::IsWindowVisible(rig.hwnd()));

  // The taskbar comes: the icon is added and the window goes into the tray.
  refuse = false;
  ::SendMessageW(rig.hwnd(), toolkit::TaskbarCreatedMessage(), 0, 0);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_FALSE(::IsWindowVisible(rig.hwnd()));

  // A taskbar created again that refuses the icon it had brings the window back into view.
  refuse = true;
  ::SendMessageW(rig.hwnd(), toolkit::TaskbarCreatedMessage(), 0, 0);
  EXPECT_TRUE(::IsWindowVisible(rig.hwnd()));
  refuse = false;
  ::SendMessageW(rig.hwnd(), toolkit::TaskbarCreatedMessage(), 0, 0);
  EXPECT_FALSE(::IsWindowVisible(rig.hwnd()));
  EXPECT_EQ(rig.owner.asked, (std::vector<Asked>{Asked::kHideWindow, Asked::kShowWindowInstead,
                                                 Asked::kHideWindow}));
  rig.tray.RemoveTrayIcon();
}

TEST(TrayFailures, TheTipTimerRunsOnlyDuringARunInTheTrayAndHandsOverTheTipAlone) {
  refuse = false;
  TrayRig rig(&RecordingShell);
  ASSERT_TRUE(rig.Create());
  FishingState& state = rig.state;
  // KillTimer tells whether the timer was set (and ends it).
  auto tipTimerRuns = [&] { return ::KillTimer(rig.hwnd(), FishingTray::kTipTimer) != FALSE; };
  EXPECT_FALSE(tipTimerRuns()) << "at start-up";
  rig.tray.GoToTray();
  EXPECT_FALSE(tipTimerRuns()) << "in the tray, no run";

  // A run starts as the command starts it.
  state.Run.Begin(rig.platform.GetTickCount64(), state.Input.ActionsSent());
  state.FishingActive = true;
  handed.clear();
  rig.tray.ShowTrayPicture(1);
  // A second's tick hands over the changed tip, and only the tip.
  PumpFor(rig.application, 1300);
  ASSERT_GE(handed.size(), 2u);
  EXPECT_EQ(handed[1].message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(handed[1].flags, static_cast<UINT>(NIF_TIP));

  // The run ends as the worker ends it: the timer goes with it.
  state.Run.End(rig.platform.GetTickCount64(), status::kTimeUp);
  state.FishingActive = false;
  rig.tray.ShowTrayPicture(0);
  EXPECT_FALSE(tipTimerRuns()) << "after the run";

  // Restored from the tray during a run: no icon, no timer.
  state.Run.Begin(rig.platform.GetTickCount64(), state.Input.ActionsSent());
  state.FishingActive = true;
  rig.tray.ShowTrayPicture(1);
  rig.tray.PopUpRestoreClick();
  EXPECT_FALSE(tipTimerRuns()) << "shown during a run";
  state.FishingActive = false;
  rig.tray.RemoveTrayIcon();
}

}  // namespace
