// The tray icon's left clicks on the tray alone: a click (a press and its release) runs the
// fishing command once the system's double-click time has passed, a double click only
// restores the window, activated, or during a start or a run as the menu's restore brings it.
// The shell's callbacks are sent as Wine and Windows send them; the records stand in for the
// shell, and the owner records what the tray asks of the main window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "shell/shell_constants.h"
#include "tray_rig.h"

namespace {

std::vector<DWORD> handed;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW) {
  handed.push_back(message);
  return TRUE;
}

TEST(TrayClicks, AClickWaitsOutTheDoubleClickTimeAndADoubleClickOnlyRestores) {
  const DWORD doubleClick = ::GetDoubleClickTime();
  const DWORD past = doubleClick + 300;
  using Step = std::function<void(TrayRig&)>;
  auto callback = [](UINT message) -> Step {
    return [message](TrayRig& rig) { ::SendMessageW(rig.hwnd(), WM_TRAYNOTIFY, 1, message); };
  };
  auto pause = [](DWORD ms) -> Step {
    return [ms](TrayRig& rig) { PumpFor(rig.application, ms); };
  };
  const Step down = callback(WM_LBUTTONDOWN);
  const Step up = callback(WM_LBUTTONUP);
  const Step dblclk = callback(WM_LBUTTONDBLCLK);
  const Step minimise = [](TrayRig& rig) { rig.tray.GoToTray(); };
  constexpr DWORD kModify = NIM_MODIFY;
  constexpr DWORD kDelete = NIM_DELETE;
  constexpr DWORD kAdd = NIM_ADD;
  // A click carried out: the active picture, the command, the application window hidden.
  const std::vector<Asked> command = {Asked::kStartOrStop, Asked::kHideApplicationWindow};
  auto twice = [](std::vector<Asked> once) {
    std::vector<Asked> both = once;
    both.insert(both.end(), once.begin(), once.end());
    return both;
  };

  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<DWORD> after;  // what was handed to the shell after the icon was added
    std::vector<Asked> asked;  // what the tray asked of its owner meanwhile
    bool shown;
    bool duringARun = false;
  };
  const Case cases[] = {
      {"a click, within the double-click time", {down, up, pause(doubleClick / 2)}, {}, {}, false},
      {"a click, past it", {down, up, pause(past)}, {kModify}, command, false},
      // Its press went to the tray menu, which it closed.
      {"a release without its press", {up, pause(past)}, {}, {}, false},
      {"a double click",
       {down, up, dblclk, up, pause(past)},
       {kDelete},
       {Asked::kRestoreActive},
       true},
      {"two clicks, a double-click time apart",
       {down, up, pause(past), down, up, pause(past)},
       {kModify, kModify},
       twice(command),
       false},
      {"a double click without its last release, then a click",
       {down, up, dblclk, pause(past), minimise, down, up, pause(past)},
       {kDelete, kAdd, kModify},
       {Asked::kRestoreActive, Asked::kHideWindow, Asked::kStartOrStop,
        Asked::kHideApplicationWindow},
       false},
      // The game keeps the foreground: the window comes back unactivated, and whatever came
      // to us on the way is given back.
      {"a double click during a run",
       {down, up, dblclk, up, pause(past)},
       {kDelete},
       {Asked::kTakingForeground, Asked::kRestore, Asked::kGiveForegroundBack},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayRig rig(&RecordingShell);
    ASSERT_TRUE(rig.Create());
    rig.owner.mayActivate = !c.duringARun;
    rig.tray.GoToTray();
    handed.clear();
    rig.owner.asked.clear();
    for (const Step& step : c.steps)
      step(rig);
    EXPECT_EQ(handed, c.after);
    EXPECT_EQ(rig.owner.asked, c.asked);
    EXPECT_EQ(::IsWindowVisible(rig.hwnd()) != FALSE, c.shown);
  }
}

}  // namespace
