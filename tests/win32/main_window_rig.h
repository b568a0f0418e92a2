// The program's main window on the real API for an in-process test, with the tray records
// going to the test's recording shell. Windows-only, test side.
#pragma once

#include <windows.h>

#include "engine/fishing_state.h"
#include "platform/win32/win32_platform.h"
#include "pump.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/tray.h"
#include "shell/uHelpForm.h"
#include "shell/uMain.h"

struct MainWindowRig {
  explicit MainWindowRig(toolkit::ShellNotifyIconFunction shell)
      : form(application, platform, state, helper, shell) {}
  bool Create() { return application.Initialize() && form.Create(); }

  toolkit::Application application;
  Win32Platform platform;
  FishingState state;
  // Handed to the main window, its window never made: no help window is shown.
  TfHelper helper;
  TfMain form;
};
