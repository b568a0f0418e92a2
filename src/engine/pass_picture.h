// One copy of the game's picture a pass decides on: the smallest rectangle of the client area
// holding every probe, copied through a capture session in one go, and each probe's colour
// read from it. Portable C++, engine side of the seam.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fishing_state.h"
#include "engine/platform.h"

// The smallest rectangle holding every probe's point, in the client coordinates of the area
// the probes were taken in (FishingState::GameClientArea); right and bottom exclusive.
WindowRect ProbeRectangle(const FishingState& state);

// The probes' colours of one pass from one copy: every probe from the same moment, and one
// read-back instead of a device context and a read a probe. Kept for the run, so its pixels'
// memory (and the session's bitmap) is made again only when the rectangle's size changes.
class PassPicture {
 public:
  // Copies the probes' rectangle through `capture`, with the client area lying at `areaNow`
  // on the screen (as ClientAreaOnScreen gave it for this pass): CLR_INVALID where a point
  // lies outside it or off `virtualScreen`, as a read through the window's DC gives there.
  // False when the copy failed; no colour may then be taken from it.
  bool Take(ScreenCapture& capture, const FishingState& state, const WindowRect& areaNow,
            const WindowRect& virtualScreen);
  // The colour at a probe's point in the last copy that was taken.
  ColorRef At(const FishingState& state, const TProbe& probe) const;

 private:
  ScreenPoint corner_;  // of the client area on the screen, at the copy
  WindowRect copied_;   // the part of the rectangle copied, on the screen; maybe empty
  std::vector<ColorRef> pixels_;
};
