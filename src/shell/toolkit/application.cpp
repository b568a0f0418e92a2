// The application window, loop and pump, and the synchronous call over a posted message and a
// condition variable.
#include "shell/toolkit/application.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "shell/toolkit/form.h"

namespace toolkit {

namespace {

struct PendingCall {
  const std::function<void()>* step = nullptr;
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
};

// Marks the call done when it goes. The waiting thread owns the call and may destroy it as
// soon as it sees done, so the notification is made under the lock, before it can look.
class ReleaseWhenDone {
 public:
  explicit ReleaseWhenDone(PendingCall& call) : call_(call) {}
  ~ReleaseWhenDone() {
    const std::lock_guard lock(call_.mutex);
    call_.done = true;
    call_.ran.notify_one();
  }
  ReleaseWhenDone(const ReleaseWhenDone&) = delete;
  ReleaseWhenDone& operator=(const ReleaseWhenDone&) = delete;

 private:
  PendingCall& call_;
};

}  // namespace

bool Application::Window::Create() {
  return CreateWnd(ClassInfo{L"TApplication"}, WS_EX_TOOLWINDOW, WS_POPUP, L"", RECT{0, 0, 0, 0},
                   nullptr);
}

LRESULT Application::Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSynchronizeMessage) {
    RunSynchronizedCall(lParam);
    return 0;
  }
  if (message == kPostedCallMessage) {
    RunPostedCall(lParam);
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

void Application::Post(std::function<void()> step) {
  PostCall(window_.hwnd(), std::move(step));
}

void Application::Dispatch(MSG& message) {
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void CallSynchronized(HWND window, const std::function<void()>& step) {
  // A null window would post to the calling thread's own queue and wait for ever.
  if (window == nullptr)
    return;
  if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId()) {
    step();
    return;
  }
  PendingCall call;
  call.step = &step;
  if (!::PostMessageW(window, kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&call)))
    return;
  std::unique_lock lock(call.mutex);
  call.ran.wait(lock, [&] { return call.done; });
}

void RunSynchronizedCall(LPARAM lParam) {
  auto* call = reinterpret_cast<PendingCall*>(lParam);
  const ReleaseWhenDone release(*call);
  (*call->step)();
}

void PostCall(HWND window, std::function<void()> step) {
  if (window == nullptr)
    return;
  auto owned = std::make_unique<std::function<void()>>(std::move(step));
  if (::PostMessageW(window, kPostedCallMessage, 0, reinterpret_cast<LPARAM>(owned.get())))
    owned.release();  // the message owns it now
}

void RunPostedCall(LPARAM lParam) {
  const std::unique_ptr<std::function<void()>> step(
      reinterpret_cast<std::function<void()>*>(lParam));
  (*step)();
}

}  // namespace toolkit
