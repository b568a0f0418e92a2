// The low-level hooks that watch for the user's input. Windows-only.
#include "platform/win32/user_input_hook.h"

#include <cstdlib>
#include <future>
#include <new>

namespace {

// The hook procedures reach the one watch through this; set before the hooks are.
std::atomic<UserInputHook*> watching{nullptr};

}  // namespace

namespace {

// The watch while anyone holds it, and how many do.
struct Watches {
  std::mutex mutex;
  int count = 0;
  std::unique_ptr<UserInputHook> hook;
};

Watches& TheWatches() {
  static Watches watches;
  return watches;
}

}  // namespace

void UserInputHook::Watch(bool on) {
  Watches& watches = TheWatches();
  const std::lock_guard lock(watches.mutex);
  if (on) {
    if (watches.count++ == 0) {
      try {
        watches.hook.reset(new UserInputHook());
      } catch (const std::bad_alloc&) {
        // No watch: the run then never pauses for the user.
      }
    }
  } else if (watches.count > 0 && --watches.count == 0) {
    watches.hook.reset();
  }
}

std::optional<std::uint32_t> UserInputHook::LastTick() {
  Watches& watches = TheWatches();
  const std::lock_guard lock(watches.mutex);
  if (!watches.hook)
    return std::nullopt;
  return watches.hook->Tick();
}

UserInputHook::UserInputHook() {
  watching.store(this);
  std::promise<void> ready;
  std::future<void> started = ready.get_future();
  try {
    thread_ = std::thread([this, &ready] {
      threadId_.store(::GetCurrentThreadId());
      // A message queue before anyone may post to it.
      MSG message;
      ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      ready.set_value();
      Run();
    });
    started.wait();
  } catch (...) {
    // No thread: no watch; the run then never pauses for the user.
  }
}

UserInputHook::~UserInputHook() {
  if (thread_.joinable()) {
    ::PostThreadMessageW(threadId_.load(), WM_QUIT, 0, 0);
    thread_.join();
  }
  watching.store(nullptr);
}

std::optional<std::uint32_t> UserInputHook::Tick() const {
  if (!seen_.load())
    return std::nullopt;
  return lastTick_.load(std::memory_order_relaxed);
}

void UserInputHook::Run() {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  const HHOOK keyboard = ::SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardProc, module, 0);
  const HHOOK mouse = ::SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, module, 0);
  // The hooks are called on this thread while it waits for messages; it does nothing else, so
  // no one's input waits on it.
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  if (mouse != nullptr)
    ::UnhookWindowsHookEx(mouse);
  if (keyboard != nullptr)
    ::UnhookWindowsHookEx(keyboard);
}

LRESULT CALLBACK UserInputHook::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  UserInputHook* hook = watching.load();
  if (code == HC_ACTION && hook != nullptr) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (key->dwExtraInfo != kOwnInputTag)
      hook->Note();
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK UserInputHook::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  UserInputHook* hook = watching.load();
  if (code == HC_ACTION && hook != nullptr) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const bool ours = mouse->dwExtraInfo == kOwnInputTag;
    if (wParam == WM_MOUSEMOVE) {
      // The first move only places the anchor: the hook's points are physical, which a
      // thread's own GetCursorPos need not be. Our double click's pin lands where the pointer
      // is; the place stays counted.
      const bool beyond =
          hook->anchored_ && (std::abs(mouse->pt.x - hook->anchor_.x) > kPointerSlackPx ||
                              std::abs(mouse->pt.y - hook->anchor_.y) > kPointerSlackPx);
      if (beyond || ours || !hook->anchored_)
        hook->anchor_ = mouse->pt;
      hook->anchored_ = true;
      if (beyond && !ours)
        hook->Note();
    } else if (!ours) {
      hook->Note();  // a button or the wheel
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
