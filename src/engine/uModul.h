// The live pixel read through the game window. Portable C++ over the Platform seam.
#pragma once

#include <cstdint>

#include "engine/platform.h"

// Whether a point, in the window's client coordinates, lies in its client area now. Any thread.
bool InClientArea(Platform& platform, WindowHandle window, ScreenPoint client);

// Colour of the game window's pixel at a screen point, or CLR_INVALID where it can't be
// read. Obtains and releases a DC on every call; nothing is cached. Any thread. (The worker's
// pass copies its probes' picture once instead, engine/pass_picture.h, and reads this way only
// where no copy can be had.)
ColorRef GetGamePixel(Platform& platform, WindowHandle GameWnd, std::int32_t X, std::int32_t Y);

// The same read at a point given in the window's client coordinates, wherever the client area
// lies now. Any thread.
ColorRef GetGameClientPixel(Platform& platform, WindowHandle GameWnd, ScreenPoint client);
// The same read where the client area's corner on the screen is known (asked once for a pass's
// reads: each ask is a round trip to the game's process under Wine). Any thread.
ColorRef GetGameClientPixelAt(Platform& platform, WindowHandle GameWnd, ScreenPoint client,
                              ScreenPoint clientCorner);
