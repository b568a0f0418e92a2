// What the simulator window shows: a fishing scene with the fishing interface (the signature
// row and a block for every probe, or the game's own elements). Windows-only, simulator side.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "protocol/simulator_protocol.h"

namespace gamesim {

struct Scene {
  POINT signature{200, 220};  // client position of the signature's first pixel
  bool signatureShown = true;
  int signatureShift = 0;  // every channel of the signature moved by this, as a colour filter would
  std::array<COLORREF, kProbeCount> probes{};
  std::wstring caption;  // a line of text for the player (demo mode)
  // Game-layout mode: the interface's elements are drawn from the game's own layout, each in
  // its quiet or its calling colour, and the probe table's blocks not at all.
  bool gameLayout = false;
  std::array<bool, kElementCount> calling{};

  Scene();
  COLORREF& Probe(gamesim::Probe probe) { return probes[static_cast<int>(probe)]; }
};

// Paints the whole client area (width x height) into dc. The scene never uses the
// signature's first colour anywhere but in the signature row, so a locator's first hit in
// row-major order is the planted signature.
void PaintScene(HDC dc, int width, int height, const Scene& scene);

}  // namespace gamesim
