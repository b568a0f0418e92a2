// The probes follow the game's client area: each read maps its probe through where the area
// lies now, and a resized area is searched again for the fishing interface. Portable C++,
// engine side of the seam.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/fishing_state.h"
#include "engine/platform.h"

// Records where the game's client area lies now as the one the probes belong to. Called in
// the game's DPI awareness, right after the hit was found; an area that cannot be had (the
// window went) is recorded empty.
void RecordClientArea(Platform& platform, FishingState& state);

// Fills the probes from a hit found now and records the client area with them.
void TakeProbes(Platform& platform, FishingState& state, std::int32_t x, std::int32_t y);

// What the probe's point of the client area shows now. For an area that has not moved, the
// read of the probe's own screen point.
// With `clientCorner`, where the client area's corner was found for this pass, the read asks
// it no more.
ColorRef ReadProbe(Platform& platform, const FishingState& state, const TProbe& probe,
                   std::optional<ScreenPoint> clientCorner = std::nullopt);

// Whether every probe's point lies in the game's client area where it is now and on the
// virtual screen, in the calling thread's awareness. A point outside reads nothing the game
// shows (a window narrower than the interface, or partly past the screen's edge), so a pass
// decides nothing on it. A window that is minimised or gone counts as in sight: the action's
// own checks say why it waits or end the run. `areaNow` is ClientAreaOnScreen's answer.
bool ProbesInSight(Platform& platform, const FishingState& state,
                   const std::optional<WindowRect>& areaNow, const WindowRect& virtualScreen);

enum class ClientAreaCheck {
  Unchanged,   // the same size, minimised, or the window gone (which the next action finds)
  FoundAgain,  // resized, and the interface found again: new probes
  Lost,        // resized, and the interface is nowhere on the virtual screen
};

// When the client area's size differs from the probes' one, searches the virtual screen
// again by bands, without progress reports or pumps (tens of milliseconds), and takes new
// probes where it is found. LastKey is left as it is. Worker thread, in the game's awareness.
ClientAreaCheck CheckClientArea(Platform& platform, FishingState& state);
