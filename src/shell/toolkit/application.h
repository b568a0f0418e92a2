// The application object: its own hidden window, the message loop, the pump and the deferred
// request to terminate. Shell side (Win32).
#pragma once

#include <windows.h>

#include <functional>

#include "shell/toolkit/wnd.h"

namespace toolkit {

class Form;

class Application {
 public:
  // Creates the application window: hidden, of zero size, with neither a title nor a taskbar
  // button, because the main window owns the program's taskbar button.
  bool Initialize();

  // Shows the main form, then dispatches messages until Terminate has been called.
  void Run(Form& mainForm);

  // One pump: dispatches every waiting message, then returns. A Terminate made meanwhile is
  // only recorded; the loop acts on it once the handler that pumped has returned.
  void ProcessMessages();

  void Terminate();

  HWND Handle() const { return window_.hwnd(); }

  // Runs step on the UI thread and waits until it has run. Worker thread.
  void Synchronize(const std::function<void()>& step);

 private:
  class Window final : public Wnd {
   public:
    bool Create();

   protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  void Dispatch(MSG& message);

  Window window_;
  bool terminated_ = false;
};

}  // namespace toolkit
