// The Win32 screen capture session: GetDC once per search, then per band a BitBlt of the part
// inside the game window's client area into a kept DIB section, masked by row spans.
// Windows-only.
#include "platform/win32/win32_screen_capture.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Scoped GetDC/ReleaseDC pair.
class ScopedWindowDc {
 public:
  explicit ScopedWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~ScopedWindowDc() {
    if (dc_ != nullptr)
      ::ReleaseDC(window_, dc_);
  }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

class ScopedMemoryDc {
 public:
  explicit ScopedMemoryDc(HDC compatible) : dc_(::CreateCompatibleDC(compatible)) {}
  ~ScopedMemoryDc() {
    if (dc_ != nullptr)
      ::DeleteDC(dc_);
  }
  ScopedMemoryDc(const ScopedMemoryDc&) = delete;
  ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(HGDIOBJ object) : object_(object) {}
  ~ScopedGdiObject() {
    if (object_ != nullptr)
      ::DeleteObject(object_);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

// Scoped SelectObject: the DC gets its previous object back before the selected one is freed.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object)
      : dc_(dc),
        previous_(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
  ~ScopedSelection() {
    if (previous_ != nullptr)
      ::SelectObject(dc_, previous_);
  }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  bool ok() const { return previous_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

HBITMAP CreateTopDownDib(HDC compatible, std::int32_t width, std::int32_t rows, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;  // top-down: row 0 first in memory
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return ::CreateDIBSection(compatible, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// A memory DC with a width x rows, 32-bit, top-down DIB section selected into it.
class DibCanvas {
 public:
  DibCanvas(HDC compatible, std::int32_t width, std::int32_t rows)
      : width_(width),
        rows_(rows),
        dc_(compatible),
        bitmap_(CreateTopDownDib(compatible, width, rows, &bits_)),
        selection_(dc_.get(), bitmap_.get()) {}
  bool ok() const { return selection_.ok() && bits_ != nullptr; }
  bool Fits(std::int32_t width, std::int32_t rows) const {
    return width == width_ && rows == rows_;
  }
  HDC dc() const { return dc_.get(); }
  const std::uint32_t* bits() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  // Destroyed in reverse: the bitmap is deselected, then deleted, then its DC.
  std::int32_t width_;
  std::int32_t rows_;
  void* bits_ = nullptr;  // before bitmap_, whose initialiser writes it
  ScopedMemoryDc dc_;
  ScopedGdiObject bitmap_;
  ScopedSelection selection_;
};

// A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
ColorRef DibToColorRef(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// The window's client area in screen coordinates now; nullopt once the window is gone.
std::optional<RECT> ClientOnScreen(HWND window) {
  RECT client{};
  POINT corner{0, 0};
  // GetClientRect fails for a destroyed window, so it stands in for IsWindow. The corner is
  // asked for anew: under Wine a held DC's GetDCOrgEx stays stale after the window moves.
  if (!::GetClientRect(window, &client) || !::ClientToScreen(window, &corner))
    return std::nullopt;
  return RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

class Win32ScreenCapture final : public ScreenCapture {
 public:
  explicit Win32ScreenCapture(HWND window) : window_(window), windowDc_(window) {}
  bool ok() const { return windowDc_.get() != nullptr; }

  bool CaptureBand(std::int32_t top, std::int32_t width, std::int32_t rows,
                   ColorRef* out) override {
    if (width <= 0 || rows <= 0)
      return true;
    const std::optional<RECT> client = ClientOnScreen(window_);
    if (!client)
      return false;
    if (!canvas_ || !canvas_->Fits(width, rows))
      canvas_.emplace(windowDc_.get(), width, rows);
    if (!canvas_->ok()) {
      canvas_.reset();
      return false;
    }

    // The part of the band inside the client area, in band coordinates: only it is blitted,
    // and a band wholly outside needs no BitBlt at all.
    const std::int32_t left = std::clamp<std::int32_t>(client->left, 0, width);
    const std::int32_t right = std::clamp<std::int32_t>(client->right, left, width);
    const std::int32_t first = std::clamp<std::int32_t>(client->top - top, 0, rows);
    const std::int32_t last = std::clamp<std::int32_t>(client->bottom - top, first, rows);
    if (left < right && first < last) {
      // The window DC's origin is the client area's corner.
      if (!::BitBlt(canvas_->dc(), left, first, right - left, last - first, windowDc_.get(),
                    left - client->left, top + first - client->top, SRCCOPY)) {
        return false;
      }
      ::GdiFlush();  // the DIB's bits are read directly below
    }

    const std::uint32_t* const pixels = canvas_->bits();
    for (std::int32_t row = 0; row < rows; ++row) {
      const std::size_t at = static_cast<std::size_t>(row) * width;
      ColorRef* const to = out + at;
      if (row < first || row >= last) {
        std::fill(to, to + width, CLR_INVALID);
        continue;
      }
      std::fill(to, to + left, CLR_INVALID);
      std::transform(pixels + at + left, pixels + at + right, to + left, DibToColorRef);
      std::fill(to + right, to + width, CLR_INVALID);
    }
    return true;
  }

 private:
  HWND window_;
  ScopedWindowDc windowDc_;          // declared before the canvas, so released after it
  std::optional<DibCanvas> canvas_;  // rebuilt only when the band's size changes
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
