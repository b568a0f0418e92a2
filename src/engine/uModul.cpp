// The live pixel read through the game window. Portable C++, engine side of the seam.
#include "engine/uModul.h"

namespace {

// GetDC/ReleaseDC of a window (or of the screen for window 0), paired within one read.
class ScopedWindowDc {
 public:
  ScopedWindowDc(Platform& platform, WindowHandle window)
      : platform_(platform), window_(window), dc_(platform.GetDC(window)) {}
  ~ScopedWindowDc() {
    if (dc_ != 0)
      platform_.ReleaseDC(window_, dc_);
  }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
  DeviceContext get() const { return dc_; }

 private:
  Platform& platform_;
  WindowHandle window_;
  DeviceContext dc_;
};

// The screen's pixel at (X, Y) where that point lies in the game window's client area
// (client is the point in client coordinates), else CLR_INVALID.
ColorRef ReadThroughScreen(Platform& platform, WindowHandle GameWnd, std::int32_t X, std::int32_t Y,
                           ScreenPoint client) {
  if (!InClientArea(platform, GameWnd, client))
    return CLR_INVALID;
  const ScopedWindowDc screen(platform, 0);
  return platform.GetPixel(screen.get(), X, Y);
}

}  // namespace

bool InClientArea(Platform& platform, WindowHandle window, ScreenPoint client) {
  WindowRect area;
  return platform.GetClientRect(window, &area) && client.x >= area.left && client.x < area.right &&
         client.y >= area.top && client.y < area.bottom;
}

namespace {

// The read of the client point `client`, which lies at screen point `screen` now.
ColorRef ReadGamePixel(Platform& platform, WindowHandle GameWnd, ScreenPoint screen,
                       ScreenPoint client) {
  // Wine reads a window DC shifted while the client area's corner lies left of or above the
  // screen (see the capture session in platform/win32): such a window is read through the
  // screen instead. The screen is the virtual one: a window on a monitor left of or above the
  // primary has a negative corner and reads right through its own DC. The corner is taken from
  // this read's own conversion, so it is never stale.
  // The virtual screen holds the primary monitor, whose corner is the origin, so a corner at
  // or right of and below the origin is inside it without asking: under Wine 8 each of the two
  // GetSystemMetrics costs about 200 us, more than the GetPixel itself.
  const std::int64_t cornerX = static_cast<std::int64_t>(screen.x) - client.x;
  const std::int64_t cornerY = static_cast<std::int64_t>(screen.y) - client.y;
  if ((cornerX < 0 && cornerX < platform.GetSystemMetrics(win::kSmXVirtualScreen)) ||
      (cornerY < 0 && cornerY < platform.GetSystemMetrics(win::kSmYVirtualScreen))) {
    return ReadThroughScreen(platform, GameWnd, screen.x, screen.y, client);
  }
  const ScopedWindowDc dc(platform, GameWnd);
  // GetPixel of a null context is CLR_INVALID, so a closed window needs no test of its own.
  return platform.GetPixel(dc.get(), client.x, client.y);
}

}  // namespace

ColorRef GetGamePixel(Platform& platform, WindowHandle GameWnd, std::int32_t X, std::int32_t Y) {
  ScreenPoint point{X, Y};
  platform.ScreenToClient(GameWnd, &point);  // a failed conversion leaves a point GetPixel rejects
  return ReadGamePixel(platform, GameWnd, {X, Y}, point);
}

ColorRef GetGameClientPixel(Platform& platform, WindowHandle GameWnd, ScreenPoint client) {
  // A failed conversion leaves the origin, and the read goes to a DC that is not there.
  ScreenPoint origin{0, 0};
  platform.ScreenToClient(GameWnd, &origin);
  return GetGameClientPixelAt(platform, GameWnd, client, {-origin.x, -origin.y});
}

ColorRef GetGameClientPixelAt(Platform& platform, WindowHandle GameWnd, ScreenPoint client,
                              ScreenPoint clientCorner) {
  const ScreenPoint screen{client.x + clientCorner.x, client.y + clientCorner.y};
  return ReadGamePixel(platform, GameWnd, screen, client);
}
