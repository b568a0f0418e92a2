// Scoped wrappers for the GDI handles the toolkit paints with. Shell side (Win32).
#pragma once

#include <windows.h>

#include "platform/win32/gdi_handles.h"

namespace toolkit {

using gdi::Bitmap;
using gdi::Brush;
using gdi::Font;
using gdi::MemoryDc;
using gdi::Selection;
using gdi::WindowDc;

// BeginPaint / EndPaint of one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
  ~PaintScope() { ::EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// A bold font of the given character height in pixels (a negative LOGFONT height).
Font CreateBoldFont(const wchar_t* face, int characterHeight);

}  // namespace toolkit
