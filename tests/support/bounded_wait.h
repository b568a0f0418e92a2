// A test's waits for another thread, each with a bound of real time, so a fault that keeps a
// thread from getting somewhere ends in a failed test rather than a suite that hangs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace sim {

// Far beyond any wait these tests make on a working engine (the longest is a few passes of
// virtual time, milliseconds of real time), even under ThreadSanitizer.
inline constexpr std::chrono::seconds kThreadWaitLimit{20};

// Yields until done() holds; false once `limit` has passed without it.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = kThreadWaitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::yield();
  }
  return true;
}

// Whether the future became ready within `limit`.
template <typename Future>
bool WaitFor(const Future& future, std::chrono::milliseconds limit = kThreadWaitLimit) {
  return future.wait_for(limit) == std::future_status::ready;
}

// A thread of a test that is joined within a bound. Join says whether it ended in time; one
// that has not ended by its destruction cannot be joined (it would hang the suite) nor left
// (it uses the test's objects), so the program ends there, naming why.
class BoundedThread {
 public:
  explicit BoundedThread(std::function<void()> body)
      : thread_([this, body = std::move(body)] {
          body();
          ended_.store(true);
        }) {}
  ~BoundedThread() {
    if (!Join()) {
      std::fputs("a test's thread did not end in time\n", stderr);
      std::abort();
    }
  }
  BoundedThread(const BoundedThread&) = delete;
  BoundedThread& operator=(const BoundedThread&) = delete;

  bool Join(std::chrono::milliseconds limit = kThreadWaitLimit) {
    if (!thread_.joinable())
      return true;
    if (!WaitUntil([this] { return ended_.load(); }, limit))
      return false;
    thread_.join();
    return true;
  }

 private:
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace sim
