// Waiting in end-to-end tests: poll a condition until it holds or a timeout passes, while
// dispatching the calling thread's window messages (so a worker's synchronous call onto
// this thread can run meanwhile). Windows-only, test side.
#pragma once

#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// Dispatches every message waiting in the calling thread's queue.
void PumpMessages();

// Waits, pumping, for the given time.
void PumpFor(std::chrono::milliseconds duration);

// Polls condition about every 5 ms, pumping in between, until it returns true (then true)
// or the timeout passes (then false, after one last try).
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace e2e
