// When a run stops by itself: the user's choice of how long a run may last, and the deadline
// of the run that is on. Portable C++; times are milliseconds of one clock (GetTickCount64).
#pragma once

#include <cstdint>
#include <optional>

class StopTimer {
 public:
  using Ms = std::uint64_t;

  // The choice: stop after this long, or never (nullopt). Chosen during a run it applies to
  // that run from the moment it is made; it is kept for the runs after it. The choice already
  // made, chosen again, keeps the deadline it set.
  void Choose(std::optional<Ms> after, Ms now) {
    if (after == after_)
      return;
    after_ = after;
    if (running_)
      deadline_ = Deadline(now);
  }
  std::optional<Ms> Choice() const { return after_; }

  void RunStarted(Ms now) {
    running_ = true;
    deadline_ = Deadline(now);
  }
  void RunEnded() {
    running_ = false;
    deadline_.reset();
  }

  // The run that is on has had its time.
  bool Due(Ms now) const { return deadline_ && now >= *deadline_; }
  // Until the run that is on stops by itself; nullopt without a run or a deadline.
  std::optional<Ms> Remaining(Ms now) const {
    if (!deadline_)
      return std::nullopt;
    return now >= *deadline_ ? 0 : *deadline_ - now;
  }

 private:
  std::optional<Ms> Deadline(Ms from) const {
    return after_ ? std::optional<Ms>(from + *after_) : std::nullopt;
  }

  std::optional<Ms> after_;
  std::optional<Ms> deadline_;
  bool running_ = false;
};
