// The tray icon's left clicks on a real main window: a click (a press and its release) starts
// the fishing command once the system's double-click time has passed, a double click only
// restores the window. The shell's
// callbacks are sent as Wine and Windows send them; the records stand in for the shell. Without
// a game window the command only reports it, which modifies the picture twice (active, idle).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/fishing_state.h"
#include "main_window_rig.h"
#include "platform/win32/win32_platform.h"
#include "shell/shell_constants.h"
#include "shell/toolkit/application.h"
#include "shell/uMain.h"

namespace {

std::vector<DWORD> handed;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW) {
  handed.push_back(message);
  return TRUE;
}

TEST(TrayClicks, AClickWaitsOutTheDoubleClickTimeAndADoubleClickOnlyRestores) {
  const DWORD doubleClick = ::GetDoubleClickTime();
  const DWORD past = doubleClick + 300;
  using Step = std::function<void(TfMain&, toolkit::Application&)>;
  auto callback = [](UINT message) -> Step {
    return [message](TfMain& form, toolkit::Application&) {
      ::SendMessageW(form.hwnd(), WM_TRAYNOTIFY, 1, message);
    };
  };
  auto pause = [](DWORD ms) -> Step {
    return [ms](TfMain&, toolkit::Application& application) { PumpFor(application, ms); };
  };
  const Step down = callback(WM_LBUTTONDOWN);
  const Step up = callback(WM_LBUTTONUP);
  const Step dblclk = callback(WM_LBUTTONDBLCLK);
  const Step minimise = [](TfMain& form, toolkit::Application&) { form.FMinMouseUp({}); };
  constexpr DWORD kModify = NIM_MODIFY;
  constexpr DWORD kDelete = NIM_DELETE;
  constexpr DWORD kAdd = NIM_ADD;

  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<DWORD> after;  // what was handed to the shell after the icon was added
    bool shown;
  };
  const Case cases[] = {
      {"a click, within the double-click time", {down, up, pause(doubleClick / 2)}, {}, false},
      {"a click, past it", {down, up, pause(past)}, {kModify, kModify}, false},
      // Its press went to the tray menu, which it closed.
      {"a release without its press", {up, pause(past)}, {}, false},
      {"a double click", {down, up, dblclk, up, pause(past)}, {kDelete}, true},
      {"two clicks, a double-click time apart",
       {down, up, pause(past), down, up, pause(past)},
       {kModify, kModify, kModify, kModify},
       false},
      {"a double click without its last release, then a click",
       {down, up, dblclk, pause(past), minimise, down, up, pause(past)},
       {kDelete, kAdd, kModify, kModify},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowRig rig(&RecordingShell);
    ASSERT_TRUE(rig.Create());
    toolkit::Application& application = rig.application;
    TfMain& form = rig.form;
    form.FMinMouseUp({});
    handed.clear();
    for (const Step& step : c.steps)
      step(form, application);
    EXPECT_EQ(handed, c.after);
    EXPECT_EQ(::IsWindowVisible(form.hwnd()) != FALSE, c.shown);
  }
}

}  // namespace
