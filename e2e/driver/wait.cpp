// Waiting with the calling thread's messages dispatched. Windows-only, test side.
#include "driver/wait.h"

#include <windows.h>

namespace e2e {

// Alternates between emptying this thread's message queue and testing the clock or a condition,
// sleeping in between until input arrives or the time is up.
void PumpMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void PumpFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  for (;;) {
    PumpMessages();
    // The cast rounds down, so less than one millisecond left counts as done.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
  }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    PumpMessages();
    if (condition())
      return true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  // With a timeout of zero the loop never runs, and this is then the one try the condition gets.
  PumpMessages();
  return condition();
}

}  // namespace e2e
