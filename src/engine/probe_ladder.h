// The worker's ladder: the order in which one pass tests the probes, when each one fires and
// what it then does. Shared by the worker and by anything that predicts what it would do.
// Portable C++, engine side of the seam.
#pragma once

#include <array>

#include "engine/fishing_state.h"
#include "engine/platform.h"
#include "engine/probes.h"

enum class ProbeAction { LeftDoubleClick, RightDoubleClick, TapKey1, PressQ, PressE, PressR };

struct LadderStep {
  TProbe FishingState::*probe;
  bool firesOnMatch;  // true: acts when the colour read equals the probe's; false: when it differs
  ProbeAction action;
};

// Tested top to bottom; the first step that fires is the pass's one action.
inline constexpr std::array<LadderStep, 6> kProbeLadder = {{
    {&FishingState::ProbeLeftClick, false, ProbeAction::LeftDoubleClick},
    {&FishingState::ProbeRightClick, false, ProbeAction::RightDoubleClick},
    {&FishingState::ProbeKey1, false, ProbeAction::TapKey1},
    {&FishingState::ProbeKeyQ, true, ProbeAction::PressQ},
    {&FishingState::ProbeKeyE, true, ProbeAction::PressE},
    {&FishingState::ProbeKeyR, true, ProbeAction::PressR},
}};

constexpr bool StepFires(const LadderStep& step, const TProbe& probe, ColorRef read) {
  return ProbeMatches(probe, read) == step.firesOnMatch;
}

// The double clicks are followed by waits and an Escape test; the key steps are not.
constexpr bool IsDoubleClick(ProbeAction action) {
  return action == ProbeAction::LeftDoubleClick || action == ProbeAction::RightDoubleClick;
}
