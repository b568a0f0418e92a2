// The live pixel read through the game window. Portable C++, engine side of the seam.
#include "engine/uModul.h"

namespace {

// GetDC/ReleaseDC of the game window, paired within one read.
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

}  // namespace

ColorRef GetGamePixel(Platform& platform, WindowHandle GameWnd, std::int32_t X, std::int32_t Y) {
  ScreenPoint point{X, Y};
  platform.ScreenToClient(GameWnd, &point);  // a failed conversion leaves a point GetPixel rejects
  const ScopedWindowDc dc(platform, GameWnd);
  // GetPixel of a null context is CLR_INVALID, so a closed window needs no test of its own.
  return platform.GetPixel(dc.get(), point.x, point.y);
}
