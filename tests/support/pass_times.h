// How long each kind of worker pass takes, and a start's waits, from the run's timing and the
// probe table; the worker's and the command's tests write their schedules with these, and
// tests/run_timing_test.cpp pins them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/probes.h"
#include "engine/run_timing.h"

namespace sim {

// A double click sent: its presses, its row's waits, and the pass's closing wait.
constexpr std::uint32_t ClickPassMs(ProbeId id) {
  return timing::kDoubleClickMs + static_cast<std::uint32_t>(RowOf(id).waits) * timing::kWaitMs +
         timing::kWaitMs;
}

inline constexpr std::uint32_t kEmptyPassMs = timing::kWaitMs;  // 500
// A key tapped (1).
inline constexpr std::uint32_t kTapPassMs = timing::kTapHoldMs + timing::kWaitMs;  // 600
// A key pressed after another one: its key-up and key-down between the switch's two pauses.
inline constexpr std::uint32_t kSwitchPassMs = 2 * timing::kKeySwitchMs + timing::kWaitMs;  // 600
inline constexpr std::uint32_t kRightPassMs = ClickPassMs(ProbeId::RightClick);             // 2200
inline constexpr std::uint32_t kLeftPassMs = ClickPassMs(ProbeId::LeftClick);               // 5700
// A double click withheld: its pauses and the pass's closing wait, none of its row's waits.
inline constexpr std::uint32_t kWithheldClickPassMs = timing::kDoubleClickMs + timing::kWaitMs;

// A pass that holds its input: the interface out of sight, or a resize's search that found none.
// It reads and sends nothing and takes its closing wait alone.
inline constexpr std::uint32_t kHeldPassMs = timing::kWaitMs;  // 500
// A key pressed again while it is down: its key-down alone, with no pause.
inline constexpr std::uint32_t kKeyAgainPassMs = timing::kWaitMs;  // 500
// A key tapped while the game does not answer: the answer's timeout, then the tap's pauses
// (the tap itself withheld).
inline constexpr std::uint32_t kHungTapPassMs = timing::kAnswerTimeoutMs + kTapPassMs;  // 700

// A start's waits for a game that answers: in front, then its activation messages.
inline constexpr std::uint32_t kStartWaitsMs =
    timing::kAfterForegroundMs + timing::kAfterActivationMs;  // 1600

// The times of a double click's four button events, for one that starts at `at`.
inline std::vector<std::uint64_t> DoubleClickTimes(std::uint64_t at) {
  using timing::kBetweenClicksMs, timing::kButtonHoldMs;
  return {at, at + kButtonHoldMs, at + kButtonHoldMs + kBetweenClicksMs,
          at + timing::kDoubleClickMs};
}

}  // namespace sim
