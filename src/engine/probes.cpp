// Fills the probes from the signature hit. Portable C++, engine side of the seam.
#include "engine/probes.h"

void FillProbes(FishingState& state, std::int32_t x, std::int32_t y) {
  for (const ProbeRow& place : kProbeTable) {
    TProbe& probe = state.Probe(place.id);
    probe.X = x + place.dx;
    probe.Y = y + place.dy;
    probe.Color = place.color;
  }
}
