// TfMain: the main window with its status line, fishing button and click zones, the tray
// icon with its menu, and the engine's user-interface seam.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fishing_command.h"
#include "engine/fishing_hotkey.h"
#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/foreground_loan.h"
#include "engine/platform.h"
#include "engine/tray_click.h"
#include "shell/placement.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/form.h"
#include "shell/toolkit/images.h"
#include "shell/toolkit/menu.h"
#include "shell/toolkit/text_controls.h"
#include "shell/toolkit/tray.h"
#include "win32util/handles.h"

class TfMain final : public toolkit::Form, public FishingUi {
 public:
  // `shell` receives every tray record (tests record them; the program hands them to the
  // shell).
  TfMain(toolkit::Application& application, Platform& platform, FishingState& state,
         toolkit::ShellNotifyIconFunction shell = &Shell_NotifyIconW);

  // Creates the window, hidden; FormCreate runs within. False when the window or any of its
  // parts cannot be made.
  bool Create();

  // Closing the main window ends the program.
  void Close() override;

  // Shows the window and runs the message loop until the program is told to end, then
  // FinishBeforeExit.
  void Run();

  // Before the process ends, by whatever path: a run that is on ends without cutting an
  // input action in half or leaving a key down, and a tray icon still shown is removed, so
  // it does not linger in the notification area.
  void FinishBeforeExit();

  void FormCreate();
  void Image_CaptionMouseDown(const toolkit::MouseEvent& event);
  void JvImage_Button_FishingClick();
  void JvImage_HelpClick();
  void FCloseClick();

  // The tray. Ic hands Icon to the shell with operation n: toolkit::kNotifyIconAdd (1),
  // kNotifyIconDelete (2) or kNotifyIconModify (3); any other n does nothing.
  // True when the shell took the operation.
  bool Ic(int n, const toolkit::Icon& Icon);
  void FMinMouseUp(const toolkit::MouseEvent& event);
  void WMTrayNotify(LPARAM lParam);
  // A left click on the tray icon that began no double click: the active picture, then the
  // fishing command.
  void TrayClick();
  void PopUpStartClick();
  void PopUpRestoreClick();
  void PopUpExitClick();
  // A choice of the submenu "Остановить через": stop a run after `minutes`, or never (0).
  void PopUpStopAfterClick(UINT id, int minutes);

  // One of our windows is about to take the foreground (a click on the help window, the help
  // zone showing it, the tray menu): remembered when it is the game's during a run.
  void TakingForeground();
  // One of our windows that may have taken the foreground from the game is done with it (the
  // tray menu closed, a restore, a drag ended, the help window closed or moved): the game gets
  // it back while the run is on and it is ours.
  void GiveForegroundBack();

  // FishingUi.
  void SetStatus(std::wstring_view text) override;
  void ProcessMessages() override;
  void ShowTrayPicture(int index) override;
  void KeepWindowsOnTop() override;
  void Synchronize(const std::function<void()>& step) override;
  void Post(std::function<void()> step) override;
  // A balloon over the tray icon while it is shown, that is while this window is hidden.
  void NotifyRunEnded(std::wstring_view text) override;

 protected:
  bool OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RemoveTrayIcon();
  // The tip as things stand: the run so far or its summary, and the hotkey.
  std::wstring TrayTip() const;
  // Hands the tip alone to the shown tray icon when it has changed; once a second during a
  // run.
  void UpdateTrayTip();
  // The tip's one-second timer runs while it has work: a run on and the icon shown.
  void UpdateTipTimer();
  // Into the notification area: the icon, and the window hidden only once the shell took it.
  void GoToTray();
  placement::Point PlaceBesideTaskbar() const;
  void MoveTo(placement::Point at);
  // After a display or work-area change: a window the program placed beside the taskbar goes
  // there again, one the user moved only once it is no longer wholly on the monitors, whether
  // it is shown or waits hidden for the tray's restore.
  void KeepOnScreen();
  // Once another program's window has come to the front, our shown windows go back on top:
  // under Wine the X server draws any activated window over them, whatever its style and
  // however it was activated, while Wine still routes the clicks at their place to them. The
  // timer ends once none of ours is shown.
  void WatchForeground();

  // Whether a click on this window may make it the active one: not while a run is on or the
  // fishing command is running.
  bool ClickMayActivate() const;
  // Whether a press at this screen point lands on the caption, where it starts a move.
  bool PressStartsAMove(ScreenPoint at) const;

  toolkit::Application& application_;
  Platform& platform_;
  FishingState& state_;
  FishingCommand command_;
  toolkit::ShellNotifyIconFunction shell_;
  ForegroundLoan foreground_;
  FishingHotkey hotkey_;

  // Bottom to top.
  toolkit::PictureControl Image_Form{0, 0, 200, 100};                   // the background
  toolkit::PictureControl Image_Caption{0, 0, 200, 25};                 // the title bar: drag
  toolkit::HoverPictureControl JvImage_Button_Fishing{9, 26, 180, 49};  // the fish: start/stop
  toolkit::PictureControl JvImage1{3, 77, 194, 20};                     // the status strip
  toolkit::Label Label_Status_Info;                                     // the status line
  toolkit::PictureControl JvImage_Help{146, 7, 15, 15};                 // "?": help and page
  toolkit::PictureControl FMin{163, 6, 15, 15};                         // "_": into the tray
  toolkit::PictureControl FClose{175, 6, 15, 15};                       // "×": end the program
  win32util::Font statusFont_;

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
  bool topTimerOn_ = false;
  // The window stands where the program placed it beside the taskbar; the user has not moved it.
  bool placedBesideTaskbar_ = false;
  HWND lastForeground_ = nullptr;  // as the foreground's last look found it
  // The tip last handed to the shell.
  std::wstring handedTip_;
  // The tray icon's left click: its press, and its meaning from its release until its timer.
  TrayLeftClick trayLeftClick_;
  // Where the last hit test asked about, in screen coordinates: the system hit-tests a press
  // just before its WM_MOUSEACTIVATE, which carries no position of its own (and GetMessagePos
  // there still gives the message before: Wine sets it once the press's activation is done).
  // The status line, a STATIC without SS_NOTIFY, is transparent to hit tests, so every press
  // on this window is hit-tested here.
  std::optional<ScreenPoint> lastHitTest_;
  // The fishing commands running, nested ones included (a click dispatched by a start's pump).
  int commandsRunning_ = 0;
};

// The single main window; set once at start-up.
inline TfMain* fMain = nullptr;
