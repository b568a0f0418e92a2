// The tray alone for an in-process test: a plain window of the test's stands in for the main
// window, hands the tray its messages as the main window does, and records what the tray asks
// of its owner. The tray records go to the test's recording shell. Windows-only, test side.
#pragma once

#include <windows.h>

#include <ostream>
#include <vector>

#include "engine/fishing_state.h"
#include "engine/tray_click.h"
#include "platform/win32/win32_platform.h"
#include "pump.h"
#include "shell/fishing_tray.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/tray.h"
#include "shell/toolkit/window.h"
#include "shell/tray_owner.h"

// What the tray asked of its owner.
enum class Asked {
  kStartOrStop,
  kTakingForeground,
  kGiveForegroundBack,
  kHideWindow,
  kRestore,        // RestoreWindows(false)
  kRestoreActive,  // RestoreWindows(true)
  kShowWindowInstead,
  kHideApplicationWindow,
  kExit,
};
inline std::ostream& operator<<(std::ostream& out, Asked asked) {
  constexpr const char* kNames[] = {
      "StartOrStop",   "TakingForeground",  "GiveForegroundBack",    "HideWindow", "Restore",
      "RestoreActive", "ShowWindowInstead", "HideApplicationWindow", "Exit",
  };
  return out << kNames[static_cast<int>(asked)];
}

// Shown and hidden as the main window is, but never activated, so the test's foreground stays.
class FakeTrayOwner final : public TrayOwner, public toolkit::Wnd {
 public:
  bool Create(FishingTray& tray) {
    tray_ = &tray;
    return CreateWnd(ClassInfo{L"FakeTrayOwner"}, WS_EX_TOOLWINDOW, WS_POPUP, L"",
                     RECT{0, 0, 200, 100}, nullptr) &&
           tray.Create(hwnd());
  }

  std::vector<Asked> asked;
  // The facts the tray asks for, as the test sets them.
  TrayLeftClick::Busy busy;
  bool mayActivate = true;
  const wchar_t* hotkey = L"Ctrl+Alt+F";

  void StartOrStop() override { asked.push_back(Asked::kStartOrStop); }
  TrayLeftClick::Busy CommandBusy() const override { return busy; }
  bool ClickMayActivate() const override { return mayActivate; }
  void TakingForeground() override { asked.push_back(Asked::kTakingForeground); }
  void GiveForegroundBack() override { asked.push_back(Asked::kGiveForegroundBack); }
  void HideWindow() override {
    asked.push_back(Asked::kHideWindow);
    ::ShowWindow(hwnd(), SW_HIDE);
  }
  void RestoreWindows(bool activate) override {
    asked.push_back(activate ? Asked::kRestoreActive : Asked::kRestore);
    ::ShowWindow(hwnd(), SW_SHOWNA);
  }
  void ShowWindowInstead() override {
    asked.push_back(Asked::kShowWindowInstead);
    ::ShowWindow(hwnd(), SW_SHOWNA);
  }
  void HideApplicationWindow() override { asked.push_back(Asked::kHideApplicationWindow); }
  void Exit() override { asked.push_back(Asked::kExit); }
  const wchar_t* HotkeyName() const override { return hotkey; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (tray_ != nullptr && tray_->OnMessage(message, wParam, lParam))
      return 0;
    return Wnd::OnMessage(message, wParam, lParam);
  }

 private:
  FishingTray* tray_ = nullptr;
};

struct TrayRig {
  explicit TrayRig(toolkit::ShellNotifyIconFunction shell) : tray(owner, platform, state, shell) {}
  bool Create() { return application.Initialize() && owner.Create(tray); }
  // The window that owns the icon, its timers and its menu.
  HWND hwnd() const { return owner.hwnd(); }

  toolkit::Application application;
  Win32Platform platform;
  FishingState state;
  FakeTrayOwner owner;
  FishingTray tray;
};
