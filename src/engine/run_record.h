// What the current or the last run did: since when it fishes, how many input actions it sent
// to the game, how it ended, and when it stops by itself. Only what the program knows: it sees
// no fish. Portable C++; thread-safe (the command and the tray on the UI thread, the worker on
// its own).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/stop_timer.h"

struct RunFacts {
  enum class Phase { None, Running, Ended };
  Phase phase = Phase::None;
  std::uint64_t elapsedMs = 0;               // fished so far, or in all once ended
  std::uint64_t actions = 0;                 // sent to the game; withheld ones are not
  std::optional<std::uint64_t> remainingMs;  // until it stops by itself, while it runs
  const wchar_t* endText = nullptr;          // the status text it ended with, once ended
};

class RunRecord {
 public:
  using Ms = StopTimer::Ms;

  // A run has started; actionsSoFar is the input gate's count now (InputGate::ActionsSent).
  void Begin(Ms now, std::uint64_t actionsSoFar);
  // The run ends with this status text (one of engine/status_texts.h, which live for the whole
  // program). The first end of a run counts; without a run on nothing changes.
  void End(Ms now, const wchar_t* text);
  // A run has begun and not ended.
  bool Running() const;

  void ChooseStopAfter(std::optional<Ms> after, Ms now);
  std::optional<Ms> StopAfter() const;
  // The run that is on has reached the end of its time.
  bool StopDue(Ms now) const;

  // actionsNow is the gate's count now: an action a stopped worker still makes in its last
  // pass went to the game too.
  RunFacts Facts(Ms now, std::uint64_t actionsNow) const;

 private:
  mutable std::mutex mutex_;
  RunFacts::Phase phase_ = RunFacts::Phase::None;
  Ms started_ = 0;
  Ms ended_ = 0;
  std::uint64_t actionsBefore_ = 0;
  const wchar_t* endText_ = nullptr;
  StopTimer timer_;
};
