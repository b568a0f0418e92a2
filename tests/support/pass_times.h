// How long each kind of worker pass takes, from the run's timing and the probe table; the
// worker's tests write their schedules with these, and tests/run_timing_test.cpp pins them.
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

// The times of a double click's four button events, for one that starts at `at`.
inline std::vector<std::uint64_t> DoubleClickTimes(std::uint64_t at) {
  using timing::kBetweenClicksMs, timing::kButtonHoldMs;
  return {at, at + kButtonHoldMs, at + kButtonHoldMs + kBetweenClicksMs,
          at + timing::kDoubleClickMs};
}

}  // namespace sim
