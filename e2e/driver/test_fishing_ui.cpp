// A minimal FishingUi for running the engine inside a test program. Windows-only, test side.
#include "driver/test_fishing_ui.h"

#include <condition_variable>

#include "driver/wait.h"

namespace e2e {
namespace {

constexpr UINT kRunStep = WM_APP + 10;
constexpr wchar_t kClassName[] = L"QuillfenTestFishingUi";

// One Synchronize request: the worker waits on done until the UI thread has run step.
struct PendingStep {
  explicit PendingStep(const std::function<void()>* s) : step(s) {}
  const std::function<void()>* step;
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
};

}  // namespace

TestFishingUi::TestFishingUi() : uiThread_(::GetCurrentThreadId()) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &TestFishingUi::WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassW(&windowClass);  // fails harmlessly when already registered
  window_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
}

TestFishingUi::~TestFishingUi() {
  if (window_ != nullptr)
    ::DestroyWindow(window_);
}

LRESULT CALLBACK TestFishingUi::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message != kRunStep)
    return ::DefWindowProcW(window, message, wParam, lParam);
  auto* pending = reinterpret_cast<PendingStep*>(lParam);
  try {
    (*pending->step)();
  } catch (...) {
    // Nothing may escape a window procedure; the step's effect is what the test checks.
  }
  {
    std::lock_guard lock(pending->mutex);
    pending->done = true;
  }
  pending->ran.notify_one();
  return 0;
}

void TestFishingUi::SetStatus(std::wstring_view text) {
  std::lock_guard lock(mutex_);
  statuses_.emplace_back(text);
}

void TestFishingUi::ProcessMessages() {
  PumpMessages();
}

void TestFishingUi::ShowTrayPicture(int index) {
  std::lock_guard lock(mutex_);
  trayPicture_ = index;
}

void TestFishingUi::Synchronize(const std::function<void()>& step) {
  if (::GetCurrentThreadId() == uiThread_) {
    step();
  } else {
    PendingStep pending(&step);
    if (!::PostMessageW(window_, kRunStep, 0, reinterpret_cast<LPARAM>(&pending)))
      return;
    std::unique_lock lock(pending.mutex);
    pending.ran.wait(lock, [&] { return pending.done; });
  }
  std::lock_guard lock(mutex_);
  ++synchronized_;
}

std::wstring TestFishingUi::Status() const {
  std::lock_guard lock(mutex_);
  return statuses_.empty() ? std::wstring() : statuses_.back();
}

std::vector<std::wstring> TestFishingUi::StatusHistory() const {
  std::lock_guard lock(mutex_);
  return statuses_;
}

int TestFishingUi::TrayPicture() const {
  std::lock_guard lock(mutex_);
  return trayPicture_;
}

int TestFishingUi::SynchronizeCount() const {
  std::lock_guard lock(mutex_);
  return synchronized_;
}

}  // namespace e2e
