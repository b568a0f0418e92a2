// FishingTray: the program's notification-area icon on the main window's behalf: the icon and
// its two pictures, the menu with the stop timer's choices, the tip and its timer, the balloon
// of a run that ended, and the timing of a click on the icon. The icon, its callbacks, the
// menu's commands and the tray's timers belong to the owner's window, which hands them on
// (OnMessage): the shell's "TaskbarCreated" reaches top-level windows only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/fishing_state.h"
#include "engine/platform.h"
#include "engine/tray_click.h"
#include "shell/toolkit/images.h"
#include "shell/toolkit/menu.h"
#include "shell/toolkit/tray.h"
#include "shell/tray_owner.h"

class FishingTray {
 public:
  // The tray's timers on the owner's window; the window's own take other ids.
  // The tip's refresh while the program runs: the run's time moves on by the second.
  static constexpr UINT_PTR kTipTimer = 1;
  // The timer that holds a tray click back until it is known not to begin a double click.
  static constexpr UINT_PTR kTrayClickTimer = 2;

  // `shell` receives every tray record (tests record them; the program hands them to the
  // shell).
  FishingTray(TrayOwner& owner, Platform& platform, FishingState& state,
              toolkit::ShellNotifyIconFunction shell = &Shell_NotifyIconW);

  // The pictures and the menu, for the icon of `window`; false when one cannot be made.
  bool Create(HWND window);

  // For the owner's window procedure: true when the message was the tray's (its callback, its
  // timers, its menu's commands, the taskbar's return) and has been handled, answered 0.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Ic hands Icon to the shell with operation n: toolkit::kNotifyIconAdd (1),
  // kNotifyIconDelete (2) or kNotifyIconModify (3); any other n does nothing.
  // True when the shell took the operation.
  bool Ic(int n, const toolkit::Icon& Icon);
  // Into the notification area: the icon, and the window hidden only once the shell took it.
  void GoToTray();
  // The icon gone, if it is shown, and the tip's timer with it: before the process ends.
  void RemoveTrayIcon();
  void WMTrayNotify(LPARAM lParam);
  // A left click on the tray icon that began no double click: the active picture, then the
  // fishing command.
  void TrayClick();
  void PopUpStartClick();
  void PopUpRestoreClick();
  void PopUpExitClick();
  // A choice of the submenu "Остановить через": stop a run after `minutes`, or never (0).
  void PopUpStopAfterClick(UINT id, int minutes);

  // Picture `index` of IconList on the icon (0 idle, 1 active).
  void ShowTrayPicture(int index);
  // A balloon over the tray icon while it is shown, that is while the window is hidden.
  void NotifyRunEnded(std::wstring_view text);

 private:
  // The tip as things stand: the run so far or its summary, and the hotkey.
  std::wstring TrayTip() const;
  // Hands the tip alone to the shown tray icon when it has changed; once a second during a
  // run.
  void UpdateTrayTip();
  // The tip's one-second timer runs while it has work: a run on and the icon shown.
  void UpdateTipTimer();

  TrayOwner& owner_;
  Platform& platform_;
  FishingState& state_;
  toolkit::ShellNotifyIconFunction shell_;
  HWND window_ = nullptr;

  toolkit::ImageList IconList{32, 32};  // the tray pictures: 0 idle, 1 active
  toolkit::Icon TrayIcon;               // the picture last copied for the tray
  toolkit::PopupMenu FPopUp;            // the tray menu
  // The application's own icon, which Ic hands over when it deletes the tray icon.
  toolkit::Icon applicationIcon_;
  // Whether the tray icon was added and not deleted since.
  bool trayIconShown_ = false;
  // The user sent the window into the tray, but the shell refused the icon: the window stays
  // on the screen, and goes into the tray when the taskbar is created again.
  bool trayRefused_ = false;
  bool tipTimerOn_ = false;
  // The tip last handed to the shell.
  std::wstring handedTip_;
  // The tray icon's left click: its press, and its meaning from its release until its timer.
  TrayLeftClick trayLeftClick_;
};
