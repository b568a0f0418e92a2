// The application object (its own hidden window, the message loop, the pump and the deferred
// request to terminate) and the synchronous call a worker makes onto the UI thread.
#pragma once

#include <windows.h>

#include <functional>

#include "shell/toolkit/window.h"

namespace toolkit {

class Form;

// A worker's closure for a window of the UI thread to run; lParam points at the pending call.
inline constexpr UINT kSynchronizeMessage = WM_APP + 1;
// A worker's closure posted without waiting; lParam owns it.
inline constexpr UINT kPostedCallMessage = WM_APP + 2;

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
  // Has the UI thread run step at its next pump or loop turn; returns at once. Any thread.
  void Post(std::function<void()> step);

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

// Posts kSynchronizeMessage to window and blocks until RunSynchronizedCall has run step. Runs
// step at once when called on the window's own thread; returns without running it when the
// window is gone.
void CallSynchronized(HWND window, const std::function<void()>& step);

// The window procedure's side: runs the call that a kSynchronizeMessage's lParam carries and
// releases the waiting thread, whatever step throws (which goes on to the window procedure).
void RunSynchronizedCall(LPARAM lParam);

// Posts kPostedCallMessage carrying step to window; the step is dropped when the window is
// gone. Messages posted to one window keep their order, so it runs after every call posted
// or synchronised before it.
void PostCall(HWND window, std::function<void()> step);

// The window procedure's side: takes the posted step from lParam, runs it and frees it.
void RunPostedCall(LPARAM lParam);

}  // namespace toolkit
