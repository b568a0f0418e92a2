// TfMain: the main window with its status line, fishing button and click zones, the tray
// icon with its menu, and the engine's user-interface seam. Shell side (Win32).
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

#include "engine/fishing_command.h"
#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/platform.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/controls.h"
#include "shell/toolkit/form.h"
#include "shell/toolkit/gdi.h"
#include "shell/toolkit/icon.h"
#include "shell/toolkit/image_list.h"
#include "shell/toolkit/label.h"
#include "shell/toolkit/popup_menu.h"

class TfMain final : public toolkit::Form, public FishingUi {
 public:
  TfMain(toolkit::Application& application, Platform& platform, FishingState& state);

  // Creates the window, hidden; FormCreate runs within.
  bool Create();

  // Closing the main window ends the program.
  void Close() override;

  // Before the process ends, by whatever path: a run that is on ends without cutting an
  // input action in half or leaving a key down, and a tray icon still shown is removed, so
  // it does not linger in the notification area.
  void FinishBeforeExit();

  void FormCreate();
  void Image_CaptionMouseDown(const toolkit::MouseEvent& event);
  void JvImage_Button_FishingClick();
  void JvImage_HelpClick();
  void FCloseClick();

  // The tray.
  void Ic(int n, const toolkit::Icon& Icon);
  void FMinMouseUp(const toolkit::MouseEvent& event);
  void WMTrayNotify(LPARAM lParam);
  void PopUpStartClick();
  void PopUpRestoreClick();
  void PopUpExitClick();

  // FishingUi.
  void SetStatus(std::wstring_view text) override;
  void ProcessMessages() override;
  void ShowTrayPicture(int index) override;
  void KeepWindowsOnTop() override;
  void Synchronize(const std::function<void()>& step) override;

 protected:
  void OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void RemoveTrayIcon();

  toolkit::Application& application_;
  Platform& platform_;
  FishingState& state_;
  FishingCommand command_;

  // Bottom to top.
  toolkit::PictureControl Image_Form{0, 0, 200, 100};
  toolkit::PictureControl Image_Caption{0, 0, 200, 25};
  toolkit::HoverPictureControl JvImage_Button_Fishing{9, 26, 180, 49};
  toolkit::PictureControl JvImage1{3, 77, 194, 20};
  toolkit::Label Label_Status_Info;
  toolkit::PictureControl JvImage_Help{146, 7, 15, 15};
  toolkit::PictureControl FMin{163, 6, 15, 15};
  toolkit::PictureControl FClose{175, 6, 15, 15};
  toolkit::Font statusFont_;

  toolkit::ImageList IconList{32, 32};
  toolkit::Icon TrayIcon;
  toolkit::PopupMenu FPopUp;
  // The application's own icon, which Ic hands over when it deletes the tray icon.
  toolkit::Icon applicationIcon_;
  // Whether the tray icon was added and not deleted since.
  bool trayIconShown_ = false;
};

// The single main window; set once at start-up.
inline TfMain* fMain = nullptr;
