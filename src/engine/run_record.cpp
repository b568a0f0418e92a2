// The run's record.
#include "engine/run_record.h"

// Keeps one run's state under a single mutex, so a reader on another thread never sees a phase
// without its matching times and text. Begin stores the caller's action count as a baseline, End
// freezes the finish time, and Facts derives durations and counts from these on request.
void RunRecord::Begin(Ms now, std::uint64_t actionsSoFar) {
  const std::lock_guard lock(mutex_);
  phase_ = RunFacts::Phase::Running;
  started_ = now;
  actionsBefore_ = actionsSoFar;
  endText_ = nullptr;
  timer_.RunStarted(now);
}

void RunRecord::End(Ms now, const wchar_t* text) {
  const std::lock_guard lock(mutex_);
  if (phase_ != RunFacts::Phase::Running)
    return;
  phase_ = RunFacts::Phase::Ended;
  ended_ = now;
  endText_ = text;
  timer_.RunEnded();
}

bool RunRecord::Running() const {
  const std::lock_guard lock(mutex_);
  return phase_ == RunFacts::Phase::Running;
}

void RunRecord::ChooseStopAfter(std::optional<Ms> after, Ms now) {
  const std::lock_guard lock(mutex_);
  timer_.Choose(after, now);
}

std::optional<RunRecord::Ms> RunRecord::StopAfter() const {
  const std::lock_guard lock(mutex_);
  return timer_.Choice();
}

bool RunRecord::StopDue(Ms now) const {
  const std::lock_guard lock(mutex_);
  return phase_ == RunFacts::Phase::Running && timer_.Due(now);
}

RunFacts RunRecord::Facts(Ms now, std::uint64_t actionsNow) const {
  const std::lock_guard lock(mutex_);
  RunFacts facts;
  facts.phase = phase_;
  if (phase_ == RunFacts::Phase::None)
    return facts;
  // ended_ may still hold an earlier run's time while Running, so it is read only after End has
  // set it.
  const Ms until = phase_ == RunFacts::Phase::Running ? now : ended_;
  // Ms is unsigned, so a now taken before started_ would wrap: started 5000, now 4990 gives 0.
  facts.elapsedMs = until > started_ ? until - started_ : 0;
  // A baseline of 40 and a count of 47 give 7 actions, even after the run ended.
  facts.actions = actionsNow > actionsBefore_ ? actionsNow - actionsBefore_ : 0;
  facts.remainingMs = timer_.Remaining(now);
  facts.endText = endText_;
  return facts;
}
