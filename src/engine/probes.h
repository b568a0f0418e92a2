// The six probes: where they sit relative to the signature hit and which colour each expects,
// and what a match is. Portable C++, engine side of the seam.
#pragma once

#include <array>
#include <cstdint>

#include "engine/fishing_state.h"
#include "engine/platform.h"

// One row of the probe table: the probe, its offset from the hit and its expected colour.
struct ProbePlace {
  TProbe FishingState::*probe;
  std::int32_t dx;
  std::int32_t dy;
  std::int32_t color;
};

// The one place where the probes' positions and colours are given.
inline constexpr std::array<ProbePlace, 6> kProbeTable = {{
    {&FishingState::ProbeKeyQ, 0, -10, 0xC5A064},
    {&FishingState::ProbeKeyE, 20, -10, 0xDF8D4E},
    {&FishingState::ProbeKeyR, 70, -10, 0xFDA561},
    {&FishingState::ProbeLeftClick, 120, -10, 0x555555},
    {&FishingState::ProbeRightClick, 160, -10, 0x555555},
    {&FishingState::ProbeKey1, 50, -60, 0x003D8B},
}};

// Fills every probe from the signature hit (x, y); positions are stored unclamped.
void FillProbes(FishingState& state, std::int32_t x, std::int32_t y);

// The expected colour is signed and the read one unsigned, so a negative Color matches
// nothing and CLR_INVALID never matches.
constexpr bool ProbeMatches(const TProbe& probe, ColorRef read) {
  return static_cast<std::int64_t>(probe.Color) == static_cast<std::int64_t>(read);
}
