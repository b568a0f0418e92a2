// Which probe: the one name of a probe in the engine, its tests and the game simulator. The
// probes are listed in the order one pass tests them, which is the order of the probe table's
// rows (engine/probes.h); kProbeCount sizes every array of probes. Portable C++.
#pragma once

#include <cstddef>

enum class ProbeId {
  LeftClick,   // ProbeLeftClick
  RightClick,  // ProbeRightClick
  Key1,        // ProbeKey1
  KeyQ,        // ProbeKeyQ
  KeyE,        // ProbeKeyE
  KeyR,        // ProbeKeyR
  Count,       // not a probe: the number of probes
};

inline constexpr std::size_t kProbeCount = static_cast<std::size_t>(ProbeId::Count);

constexpr std::size_t IndexOf(ProbeId id) {
  return static_cast<std::size_t>(id);
}
constexpr ProbeId ProbeAt(std::size_t index) {
  return static_cast<ProbeId>(index);
}
