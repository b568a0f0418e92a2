// The thread's synchronous call over a posted message and a condition variable. Shell side.
#include "shell/toolkit/synchronous_call.h"

#include <condition_variable>
#include <mutex>

#include "shell/toolkit/messages.h"

namespace toolkit {

namespace {

struct PendingCall {
  const std::function<void()>* step = nullptr;
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
};

}  // namespace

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
  if (!::PostMessageW(window, messages::kSynchronize, 0, reinterpret_cast<LPARAM>(&call))) {
    return;
  }
  std::unique_lock lock(call.mutex);
  call.ran.wait(lock, [&] { return call.done; });
}

void RunSynchronizedCall(LPARAM lParam) {
  auto* call = reinterpret_cast<PendingCall*>(lParam);
  try {
    (*call->step)();
  } catch (...) {
    // The worker only waits for the step to have run; what it threw stays on this side.
  }
  {
    std::lock_guard lock(call->mutex);
    call->done = true;
  }
  call->ran.notify_one();
}

}  // namespace toolkit
