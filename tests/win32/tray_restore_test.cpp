// A double click on the tray icon during a run brings the main window back without taking the
// foreground from the game, which plays on; with no run on it comes back active as ever. A
// window of this process stands in for the game; the run is the flag alone, with no worker.
#include <gtest/gtest.h>

#include <windows.h>

#include "main_window_rig.h"
#include "shell/shell_constants.h"

namespace {

BOOL WINAPI QuietShell(DWORD, PNOTIFYICONDATAW) {
  return TRUE;
}

bool BringToFront(toolkit::Application& application, HWND window) {
  for (int i = 0; i < 100; ++i) {
    ::SetForegroundWindow(window);
    PumpFor(application, 20);
    if (::GetForegroundWindow() == window)
      return true;
  }
  return false;
}

TEST(TrayRestore, ADoubleClickDuringARunLeavesTheGameInFront) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "during a run" : "with no run on");
    MainWindowRig rig(&QuietShell);
    ASSERT_TRUE(rig.Create());
    const HWND game =
        ::CreateWindowExW(0, L"STATIC", L"GameClient", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                          300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(game, nullptr);
    rig.form.FMinMouseUp({});
    rig.state.GameWnd = reinterpret_cast<WindowHandle>(game);
    rig.state.FishingActive = running;
    ASSERT_TRUE(BringToFront(rig.application, game));
    for (const LPARAM message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
      ::SendMessageW(rig.form.hwnd(), WM_TRAYNOTIFY, 1, message);
    PumpFor(rig.application, ::GetDoubleClickTime() + 300);
    EXPECT_TRUE(::IsWindowVisible(rig.form.hwnd()));
    EXPECT_EQ(::GetForegroundWindow() == game, running);
    rig.state.FishingActive = false;
    ::DestroyWindow(game);
  }
}

}  // namespace
