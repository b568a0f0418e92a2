// TrayOwner: what the tray asks of the window it belongs to, the main window. The tray knows
// the icon, its menu, tip and balloon and the click's timing; the owner knows the windows, the
// fishing command and the foreground.
#pragma once

#include "engine/tray_click.h"

class TrayOwner {
 public:
  // The fishing button's command: a start, or the stop of the start or run that is on.
  virtual void StartOrStop() = 0;
  // What that command is busy with (FishingCommand::Current), which fixes a click's meaning.
  virtual TrayLeftClick::Busy CommandBusy() const = 0;
  // Whether a click may make our windows the active ones: not during a start or a run.
  virtual bool ClickMayActivate() const = 0;

  // Around what may take the foreground from the game (the menu, a restore during a run): it
  // is remembered, then given back while the run is on and it is ours.
  virtual void TakingForeground() = 0;
  virtual void GiveForegroundBack() = 0;

  // Into the tray: the window hidden, once the shell took the icon.
  virtual void HideWindow() = 0;
  // Out of the tray, the icon gone: the window and the application window shown, activated
  // and focused, or (activate false) without taking the foreground or the focus from what the
  // user is in.
  virtual void RestoreWindows(bool activate) = 0;
  // The shell refused the icon the window was hidden behind: the window alone back into view,
  // not activated, until the taskbar comes again.
  virtual void ShowWindowInstead() = 0;
  // The application window, which the menu's and a click's foreground may have shown, hidden.
  virtual void HideApplicationWindow() = 0;
  // The program told to end.
  virtual void Exit() = 0;

  // The fishing hotkey the tip names; nullptr when the program holds none.
  virtual const wchar_t* HotkeyName() const = 0;

 protected:
  ~TrayOwner() = default;
};
