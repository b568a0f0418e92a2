// Where things lie on the screen: the virtual screen around every monitor and a window's
// client area, both in the calling thread's DPI awareness. Portable C++, engine side of the
// seam.
#pragma once

#include <optional>

#include "engine/platform.h"

// The rectangle around every monitor; on one monitor the primary screen, from (0, 0).
// Monitors left of or above the primary give it a negative corner.
WindowRect VirtualScreen(Platform& platform);

// The window's client area in screen coordinates now; nullopt once the window is gone.
std::optional<WindowRect> ClientAreaOnScreen(Platform& platform, WindowHandle window);

constexpr bool SameSize(const WindowRect& a, const WindowRect& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}
