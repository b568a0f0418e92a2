// TfMain: the main window with its status line, fishing button and click zones, its place
// beside the taskbar, the fishing hotkey and the engine's user-interface seam; its tray icon
// is the tray's (shell/fishing_tray.h), which the window hands its messages.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string_view>

#include "engine/fishing_command.h"
#include "engine/fishing_hotkey.h"
#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/foreground_loan.h"
#include "engine/platform.h"
#include "shell/fishing_tray.h"
#include "shell/placement.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/form.h"
#include "shell/toolkit/text_controls.h"
#include "shell/toolkit/tray.h"
#include "shell/tray_owner.h"
#include "shell/uHelpForm.h"
#include "win32util/handles.h"

class TfMain final : public toolkit::Form, public FishingUi, private TrayOwner {
 public:
  // `helper` is the help window, which the caller owns and keeps for as long as this one; its
  // window is made after this one's, which owns it, and it lends this one's foreground.
  // `shell` receives every tray record (tests record them; the program hands them to the
  // shell).
  TfMain(toolkit::Application& application, Platform& platform, FishingState& state,
         TfHelper& helper, toolkit::ShellNotifyIconFunction shell = &Shell_NotifyIconW);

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

  // "_": into the tray.
  void FMinMouseUp(const toolkit::MouseEvent& event);

  // One of our windows is about to take the foreground (a click on the help window, the help
  // zone showing it, the tray menu): remembered when it is the game's during a run.
  void TakingForeground() override;
  // One of our windows that may have taken the foreground from the game is done with it (the
  // tray menu closed, a restore, a drag ended, the help window closed or moved): the game gets
  // it back while the run is on and it is ours.
  void GiveForegroundBack() override;

  // FishingUi.
  void SetStatus(std::wstring_view text) override;
  void ProcessMessages() override;
  // The tray's picture and balloon.
  void ShowTrayPicture(int index) override;
  void KeepWindowsOnTop() override;
  void Synchronize(const std::function<void()>& step) override;
  void Post(std::function<void()> step) override;
  void NotifyRunEnded(std::wstring_view text) override;

 protected:
  bool OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // TrayOwner.
  void StartOrStop() override;
  TrayLeftClick::Busy CommandBusy() const override;
  void HideWindow() override;
  void RestoreWindows(bool activate) override;
  void ShowWindowInstead() override;
  void HideApplicationWindow() override;
  void Exit() override;
  const wchar_t* HotkeyName() const override;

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
  bool ClickMayActivate() const override;
  // Whether a press at this screen point lands on the caption, where it starts a move.
  bool PressStartsAMove(ScreenPoint at) const;

  toolkit::Application& application_;
  Platform& platform_;
  FishingState& state_;
  TfHelper& helper_;
  FishingCommand command_;
  ForegroundLoan foreground_;
  FishingHotkey hotkey_;
  FishingTray tray_;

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

  bool topTimerOn_ = false;
  // The window stands where the program placed it beside the taskbar; the user has not moved it.
  bool placedBesideTaskbar_ = false;
  HWND lastForeground_ = nullptr;  // as the foreground's last look found it
  // Where the last hit test asked about, in screen coordinates: the system hit-tests a press
  // just before its WM_MOUSEACTIVATE, which carries no position of its own (and GetMessagePos
  // there still gives the message before: Wine sets it once the press's activation is done).
  // The status line, a STATIC without SS_NOTIFY, is transparent to hit tests, so every press
  // on this window is hit-tested here.
  std::optional<ScreenPoint> lastHitTest_;
  // The fishing commands running, nested ones included (a click dispatched by a start's pump).
  int commandsRunning_ = 0;
};
