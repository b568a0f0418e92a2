// The capture canvas and the masking of a captured band.
#include "win32util/dib_canvas.h"

#include <algorithm>
#include <cstddef>

namespace win32util {

namespace {

// Makes the 32-bit bitmap a DibCanvas draws into and turns such pixels into COLORREFs limited to a
// client area. SpanInside clips the client rectangle to the band, and MaskToSpan relies on that
// clipping, as it writes width * rows values without checking the span.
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

// Nothing is reported from here: a null DC or bitmap leaves selection_ without a previous object,
// which ok() then shows.
DibCanvas::DibCanvas(HDC compatible, std::int32_t width, std::int32_t rows)
    : width_(width),
      rows_(rows),
      dc_(compatible),
      bitmap_(CreateTopDownDib(compatible, width, rows, &bits_)),
      selection_(dc_.get(), bitmap_.get()) {}

BandSpan SpanInside(const RECT& clientOnScreen, std::int32_t top, std::int32_t width,
                    std::int32_t rows) {
  BandSpan span;
  span.left = std::clamp<std::int32_t>(clientOnScreen.left, 0, width);
  // Clamping from span.left keeps right >= left, so a client beyond the band gives an empty span:
  // with width 100, columns 120 to 150 become 100 to 100.
  span.right = std::clamp<std::int32_t>(clientOnScreen.right, span.left, width);
  span.first = std::clamp<std::int32_t>(clientOnScreen.top - top, 0, rows);
  span.last = std::clamp<std::int32_t>(clientOnScreen.bottom - top, span.first, rows);
  return span;
}

void MaskToSpan(const std::uint32_t* dib, std::int32_t width, std::int32_t rows,
                const BandSpan& span, std::uint32_t* out) {
  for (std::int32_t row = 0; row < rows; ++row) {
    // Widened before the multiplication, so the offset is not computed in 32-bit signed
    // arithmetic.
    const std::size_t at = static_cast<std::size_t>(row) * width;
    std::uint32_t* const to = out + at;
    if (row < span.first || row >= span.last) {
      std::fill(to, to + width, CLR_INVALID);
      continue;
    }
    std::fill(to, to + span.left, CLR_INVALID);
    std::transform(dib + at + span.left, dib + at + span.right, to + span.left, DibToColorRef);
    std::fill(to + span.right, to + width, CLR_INVALID);
  }
}

}  // namespace win32util
