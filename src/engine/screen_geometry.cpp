// The virtual screen and a window's client area on it. Portable C++, engine side of the seam.
#include "engine/screen_geometry.h"

WindowRect VirtualScreen(Platform& platform) {
  const std::int32_t left = platform.GetSystemMetrics(win::kSmXVirtualScreen);
  const std::int32_t top = platform.GetSystemMetrics(win::kSmYVirtualScreen);
  return {left, top, left + platform.GetSystemMetrics(win::kSmCxVirtualScreen),
          top + platform.GetSystemMetrics(win::kSmCyVirtualScreen)};
}

std::optional<WindowRect> ClientAreaOnScreen(Platform& platform, WindowHandle window) {
  WindowRect size;
  // The client corner is where the screen's origin lies in client coordinates, negated.
  ScreenPoint origin{0, 0};
  if (!platform.GetClientRect(window, &size) || !platform.ScreenToClient(window, &origin))
    return std::nullopt;
  return WindowRect{-origin.x, -origin.y, size.right - origin.x, size.bottom - origin.y};
}
