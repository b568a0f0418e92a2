// The capture canvas: memory DC plus top-down 32-bit DIB section. Windows-only.
#include "platform/win32/dib_canvas.h"

namespace {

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

}  // namespace

DibCanvas::DibCanvas(HDC compatible, std::int32_t width, std::int32_t rows)
    : width_(width),
      rows_(rows),
      dc_(compatible),
      bitmap_(CreateTopDownDib(compatible, width, rows, &bits_)),
      selection_(dc_.get(), bitmap_.get()) {}
