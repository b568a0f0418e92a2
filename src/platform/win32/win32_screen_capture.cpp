// The Win32 screen capture session: GetDC once per search or run, then per band a BitBlt of the
// part inside the game window's client area (where the caller last read it) into a kept DIB
// section, masked by row spans. A window past the virtual screen's left or top edge is read
// through the screen's DC instead. Windows-only.
#include "platform/win32/win32_screen_capture.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "win32util/dib_canvas.h"
#include "win32util/handles.h"

namespace {

RECT ToRect(const WindowRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

class Win32ScreenCapture final : public ScreenCapture {
 public:
  // The virtual screen's corner is read once: under Wine each GetSystemMetrics of it asks the
  // display driver, which at every band doubled the search's time at 1920 x 1080.
  explicit Win32ScreenCapture(HWND window)
      : window_(window),
        windowDc_(window),
        virtualCorner_{::GetSystemMetrics(SM_XVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_YVIRTUALSCREEN)} {}
  bool ok() const { return windowDc_.get() != nullptr; }

  std::optional<WindowRect> ClientOnScreen() override {
    RECT client{};
    POINT corner{0, 0};
    // GetClientRect fails for a destroyed window, so it stands in for IsWindow. The corner is
    // asked for anew: under Wine a held DC's GetDCOrgEx stays stale after the window moves,
    // even after a BitBlt through it, so the DC cannot tell that the window moved.
    if (!::GetClientRect(window_, &client) || !::ClientToScreen(window_, &corner))
      return std::nullopt;
    return WindowRect{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
  }

  bool CaptureBandAt(const WindowRect& clientOnScreen, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t rows, ColorRef* out) override {
    if (width <= 0 || rows <= 0)
      return true;
    // The client area in the band's own columns: column 0 is screen column left.
    RECT client = ToRect(clientOnScreen);
    // Past the virtual screen's edge: a window on a monitor left of or above the primary has a
    // negative corner and reads right through its own DC.
    const bool pastTopLeft = client.left < virtualCorner_.x || client.top < virtualCorner_.y;
    ::OffsetRect(&client, -left, 0);
    if (!canvas_ || !canvas_->Fits(width, rows))
      canvas_.emplace(windowDc_.get(), width, rows);
    if (!canvas_->ok()) {
      canvas_.reset();
      return false;
    }

    // Only the part of the band inside the client area is blitted, and a band wholly outside
    // needs no BitBlt at all.
    const win32util::BandSpan span = win32util::SpanInside(client, top, width, rows);
    if (!span.empty()) {
      // The window DC's origin is the client area's corner.
      HDC source = windowDc_.get();
      std::int32_t sourceX = span.left - client.left;
      std::int32_t sourceY = top + span.first - client.top;
      // Wine 8 reads a window DC (BitBlt and GetPixel alike) shifted while the window lies
      // past the screen's left or top edge: by the window rectangle's off-screen amount on
      // each axis rounded down to a multiple of 32. Measured with a 4-pixel frame and a
      // 23-pixel caption, client corner (-200, -100): (192, 96); (-150, 0): (128, 0);
      // (-70, -40): (64, 32); (-10, -10): (0, 32). The screen DC reads the same pixels right.
      // With the client corner on the screen only the frame can lie off it, by less than 32
      // pixels, so such reads are not shifted and stay on the window DC.
      if (pastTopLeft) {
        if (!screenDc_)
          screenDc_.emplace(nullptr);
        source = screenDc_->get();
        sourceX = left + span.left;
        sourceY = top + span.first;
      }
      if (source == nullptr ||
          !::BitBlt(canvas_->dc(), span.left, span.first, span.right - span.left,
                    span.last - span.first, source, sourceX, sourceY, SRCCOPY)) {
        return false;
      }
      ::GdiFlush();  // the DIB's bits are read directly below
    }
    win32util::MaskToSpan(canvas_->bits(), width, rows, span, out);
    return true;
  }

 private:
  HWND window_;
  win32util::WindowDc windowDc_;  // declared before the canvas, so released after it
  const POINT virtualCorner_;     // of the virtual screen, in the session's DPI awareness
  // Had when a band of a window past the top-left edge first needs it, kept for the session.
  std::optional<win32util::WindowDc> screenDc_;
  std::optional<win32util::DibCanvas> canvas_;  // rebuilt only when the band's size changes
};

}  // namespace

std::unique_ptr<ScreenCapture> BeginWin32ScreenCapture(WindowHandle window) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  // GetDC(nullptr) would give the whole screen's DC, not a window's.
  if (!::IsWindow(hwnd))
    return nullptr;
  auto capture = std::make_unique<Win32ScreenCapture>(hwnd);
  if (!capture->ok())
    return nullptr;
  return capture;
}
