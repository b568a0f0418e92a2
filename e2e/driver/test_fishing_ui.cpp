// A minimal FishingUi for running the engine inside a test program. Windows-only, test side.
#include "driver/test_fishing_ui.h"

#include <utility>

#include "driver/wait.h"
#include "shell/toolkit/application.h"

namespace e2e {
namespace {

// Lets the engine run in a test program without the real interface. Steps handed over by other
// threads arrive as messages at a message-only window and run on the thread that created the
// object, which must therefore keep pumping, for instance through ProcessMessages. What the engine
// reports is kept under one mutex, so a test can read it from another thread.
constexpr wchar_t kClassName[] = L"QuillfenTestFishingUi";

}  // namespace

TestFishingUi::TestFishingUi() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &TestFishingUi::WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassW(&windowClass);  // fails harmlessly when already registered
  window_.reset(::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr));
}

TestFishingUi::~TestFishingUi() = default;

LRESULT CALLBACK TestFishingUi::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == toolkit::kSynchronizeMessage) {
    toolkit::RunSynchronizedCall(lParam);
    return 0;
  }
  // The call travels in lParam, as above, but here its sender is not waiting for it.
  if (message == toolkit::kPostedCallMessage) {
    toolkit::RunPostedCall(lParam);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void TestFishingUi::SetStatus(std::wstring_view text) {
  // The text is copied under the lock, so the caller's view need not outlive the call.
  std::lock_guard lock(mutex_);
  status_ = text;
}

void TestFishingUi::ProcessMessages() {
  PumpMessages();
}

void TestFishingUi::ShowTrayPicture(int index) {
  std::lock_guard lock(mutex_);
  trayPicture_ = index;
}

void TestFishingUi::KeepWindowsOnTop() {
  // A test program has no windows of its own to keep on top.
}

void TestFishingUi::Synchronize(const std::function<void()>& step) {
  toolkit::CallSynchronized(window_.get(), step);
}

// Taken by value and moved on, because the step runs after this call has returned; Synchronize can
// take a reference since it waits.
void TestFishingUi::Post(std::function<void()> step) {
  toolkit::PostCall(window_.get(), std::move(step));
}

void TestFishingUi::NotifyRunEnded(std::wstring_view text) {
  std::lock_guard lock(mutex_);
  notice_ = text;
}

std::wstring TestFishingUi::LastNotice() const {
  std::lock_guard lock(mutex_);
  return notice_;
}

std::wstring TestFishingUi::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

int TestFishingUi::TrayPicture() const {
  std::lock_guard lock(mutex_);
  return trayPicture_;
}

}  // namespace e2e
