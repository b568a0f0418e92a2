// The thread's synchronous call: a worker hands a closure to a window of the UI thread and
// waits until that thread has run it, at its next message loop turn or pump. Shell side.
#pragma once

#include <windows.h>

#include <functional>

namespace toolkit {

// Posts messages::kSynchronize to window and blocks until RunSynchronizedCall has run step.
// Runs step at once when called on the window's own thread; returns without running it when
// the window is gone.
void CallSynchronized(HWND window, const std::function<void()>& step);

// The window procedure's side: runs the call that a kSynchronize message's lParam carries
// and releases the waiting thread, whatever step throws.
void RunSynchronizedCall(LPARAM lParam);

}  // namespace toolkit
