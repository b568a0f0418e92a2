// The application object's window, loop and pump. Shell side (Win32).
#include "shell/toolkit/application.h"

#include "shell/toolkit/form.h"
#include "shell/toolkit/messages.h"
#include "shell/toolkit/synchronous_call.h"

namespace toolkit {

bool Application::Window::Create() {
  return CreateWnd(ClassInfo{L"TApplication"}, WS_EX_TOOLWINDOW, WS_POPUP, L"", RECT{0, 0, 0, 0},
                   nullptr);
}

LRESULT Application::Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == messages::kSynchronize) {
    RunSynchronizedCall(lParam);
    return 0;
  }
  return Wnd::OnMessage(message, wParam, lParam);
}

bool Application::Initialize() {
  return window_.Create();
}

void Application::Run(Form& mainForm) {
  mainForm.Show();
  MSG message;
  while (!terminated_) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1)
      break;
    Dispatch(message);
  }
}

void Application::ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      continue;
    }
    Dispatch(message);
  }
}

void Application::Terminate() {
  terminated_ = true;
  // Wakes the loop if it is waiting in GetMessageW.
  ::PostMessageW(window_.hwnd(), WM_NULL, 0, 0);
}

void Application::Synchronize(const std::function<void()>& step) {
  CallSynchronized(window_.hwnd(), step);
}

void Application::Dispatch(MSG& message) {
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace toolkit
