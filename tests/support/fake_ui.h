// A FishingUi for tests: records statuses and notices (with virtual time), pumps, tray
// pictures and the calls to keep the windows on top, and runs another thread's Synchronize
// and posted steps at the next pump, in order. Test side of the seam.
// Header-only so that the test-support library stays one source file.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/fishing_ui.h"
#include "support/sim_desktop.h"

namespace sim {

struct StatusRecord {
  std::wstring text;
  std::uint64_t time = 0;  // virtual ms
};

// A KeepWindowsOnTop call: when, and what the engine had done before it.
struct KeepOnTopRecord {
  std::uint64_t time = 0;  // virtual ms
  std::size_t messagesSent = 0;
  std::size_t statusesSet = 0;
  std::uint64_t pixelReads = 0;
  int captures = 0;
};

// The thread that constructs it plays the UI thread.
class FakeUi final : public FishingUi {
 public:
  explicit FakeUi(const SimDesktop& clock) : clock_(clock), uiThread_(std::this_thread::get_id()) {}

  void SetStatus(std::wstring_view text) override {
    const std::uint64_t now = clock_.Now();
    const std::lock_guard lock(mutex_);
    statuses_.push_back({std::wstring(text), now});
  }

  void ProcessMessages() override {
    int number = 0;
    std::function<void(int)> hook;
    {
      const std::lock_guard lock(mutex_);
      number = ++pumps_;
      hook = pumpHook_;
    }
    RunQueuedSteps();
    if (hook)
      hook(number);
  }

  void ShowTrayPicture(int index) override {
    const std::lock_guard lock(mutex_);
    trayPictures_.push_back(index);
  }

  void KeepWindowsOnTop() override {
    KeepOnTopRecord record{clock_.Now(), clock_.Messages().size(), 0, clock_.PixelReads(),
                           clock_.Captures()};
    const std::lock_guard lock(mutex_);
    record.statusesSet = statuses_.size();
    keptOnTop_.push_back(record);
  }

  void Synchronize(const std::function<void()>& step) override {
    {
      const std::lock_guard lock(mutex_);
      if (refuseSteps_)
        return;
    }
    if (std::this_thread::get_id() == uiThread_) {
      step();
      CountSynchronized();
      return;
    }
    Pending pending{&step};
    std::unique_lock lock(mutex_);
    queue_.push_back({&pending, {}});
    done_.wait(lock, [&] { return pending.done; });
  }

  // Runs at once on the UI thread (where a test runs the worker itself); from another thread
  // at the next pump, in order with Synchronize's steps.
  void Post(std::function<void()> step) override {
    {
      const std::lock_guard lock(mutex_);
      ++posted_;
    }
    if (std::this_thread::get_id() == uiThread_) {
      step();
      return;
    }
    const std::lock_guard lock(mutex_);
    queue_.push_back({nullptr, std::move(step)});
  }

  void NotifyRunEnded(std::wstring_view text) override {
    const std::uint64_t now = clock_.Now();
    const std::lock_guard lock(mutex_);
    notices_.push_back({std::wstring(text), now});
  }

  // Calls hook(n) from the n-th pump (counting from 1), after that pump's queued steps:
  // the way a test dispatches a click from inside a pump.
  void OnPump(std::function<void(int number)> hook) {
    const std::lock_guard lock(mutex_);
    pumpHook_ = std::move(hook);
  }

  // From now on Synchronize returns without running its step, as when the step cannot be
  // handed to the UI thread.
  void RefuseSynchronize() {
    const std::lock_guard lock(mutex_);
    refuseSteps_ = true;
  }

  // Pumps on the UI thread until done() holds; false after `limit` of real time.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      ProcessMessages();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  }

  std::vector<StatusRecord> StatusRecords() const {
    const std::lock_guard lock(mutex_);
    return statuses_;
  }
  std::vector<std::wstring> Statuses() const {
    std::vector<std::wstring> texts;
    for (const StatusRecord& record : StatusRecords())
      texts.push_back(record.text);
    return texts;
  }
  std::wstring LastStatus() const {
    const std::lock_guard lock(mutex_);
    return statuses_.empty() ? std::wstring() : statuses_.back().text;
  }
  int Pumps() const {
    const std::lock_guard lock(mutex_);
    return pumps_;
  }
  std::vector<int> TrayPictures() const {
    const std::lock_guard lock(mutex_);
    return trayPictures_;
  }
  std::vector<KeepOnTopRecord> KeptOnTop() const {
    const std::lock_guard lock(mutex_);
    return keptOnTop_;
  }
  std::vector<StatusRecord> Notices() const {
    const std::lock_guard lock(mutex_);
    return notices_;
  }
  int Posted() const {
    const std::lock_guard lock(mutex_);
    return posted_;
  }
  int Synchronized() const {
    const std::lock_guard lock(mutex_);
    return synchronized_;
  }

 private:
  struct Pending {
    const std::function<void()>* step;
    bool done = false;
  };

  // A Synchronize step (pending set) or a posted one (owned).
  struct Queued {
    Pending* pending;
    std::function<void()> posted;
  };

  void RunQueuedSteps() {
    std::deque<Queued> ready;
    {
      const std::lock_guard lock(mutex_);
      ready.swap(queue_);
    }
    bool released = false;
    for (Queued& queued : ready) {
      if (queued.pending == nullptr) {
        queued.posted();
        continue;
      }
      (*queued.pending->step)();
      const std::lock_guard lock(mutex_);
      ++synchronized_;
      queued.pending->done = true;
      released = true;
    }
    if (released)
      done_.notify_all();
  }

  void CountSynchronized() {
    const std::lock_guard lock(mutex_);
    ++synchronized_;
  }

  const SimDesktop& clock_;
  const std::thread::id uiThread_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  std::deque<Queued> queue_;
  std::vector<StatusRecord> statuses_;
  std::vector<int> trayPictures_;
  std::vector<StatusRecord> notices_;
  std::vector<KeepOnTopRecord> keptOnTop_;
  std::function<void(int)> pumpHook_;
  int pumps_ = 0;
  int synchronized_ = 0;
  int posted_ = 0;
  bool refuseSteps_ = false;
};

}  // namespace sim
