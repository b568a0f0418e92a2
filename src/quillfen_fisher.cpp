// The program's main block: the application object, the two windows and the message loop.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "engine/fishing_state.h"
#include "platform/win32/win32_platform.h"
#include "shell/single_instance.h"
#include "shell/toolkit/application.h"
#include "shell/uHelpForm.h"
#include "shell/uMain.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A second copy would answer every prompt of the game a second time: it shows the first
  // one instead and leaves.
  const SingleInstance instance;
  if (instance.AnotherCopyRuns()) {
    SingleInstance::BringBackRunningCopy();
    ::ExitProcess(0);
  }

  // ShellExecuteW may hand the page to a COM-based handler. Without COM it opens the page
  // through the registered program itself, so a failure here costs nothing else.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // Registers comctl32's classes; the windows use only the system's own STATIC and EDIT and
  // the image list, which need no registration, so its result changes nothing here.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);

  // The application window has neither a taskbar button nor a title: the main window
  // owns the taskbar button.
  toolkit::Application Application;
  // Without its windows the program would run on unseen and unusable.
  if (!Application.Initialize())
    ::ExitProcess(1);

  // A running worker uses these three: they are never destroyed (the worker's lifetime is
  // TFishing::Start's to keep).
  Win32Platform platform;
  FishingState state;
  // The help window outlives the main window it is handed to; its window, owned by the main
  // window's, is made after it.
  TfHelper helper;
  TfMain mainForm(Application, platform, state, helper);
  if (!mainForm.Create())
    ::ExitProcess(1);
  if (!helper.Create(mainForm.hwnd()))
    ::ExitProcess(1);

  mainForm.Run();
  ::ExitProcess(0);
}
