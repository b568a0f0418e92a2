// The capture canvas: a memory DC with a 32-bit top-down DIB section whose pixels are read as
// memory, and the conversion of a captured band to COLORREFs masked to a client area.
#pragma once

#include <windows.h>

#include <cstdint>

#include "win32util/handles.h"

namespace win32util {

class DibCanvas {
 public:
  DibCanvas(HDC compatible, std::int32_t width, std::int32_t rows);
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool ok() const { return selection_.ok() && bits_ != nullptr; }
  bool Fits(std::int32_t width, std::int32_t rows) const {
    return width == width_ && rows == rows_;
  }
  HDC dc() const { return dc_.get(); }
  std::int32_t Width() const { return width_; }
  std::int32_t Rows() const { return rows_; }
  // width * rows pixels, row 0 first, each 0x00RRGGBB.
  const std::uint32_t* bits() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  // Destroyed in reverse: the bitmap is deselected, then deleted, then its DC.
  std::int32_t width_;
  std::int32_t rows_;
  void* bits_ = nullptr;  // before bitmap_, whose initialiser writes it
  MemoryDc dc_;
  Bitmap bitmap_;
  Selection selection_;
};

// A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
constexpr std::uint32_t DibToColorRef(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// The part of a band inside a client area, in band coordinates: columns [left, right) of rows
// [first, last). The band is screen rows [top, top + rows), columns [0, width).
struct BandSpan {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  bool empty() const { return left >= right || first >= last; }
};
BandSpan SpanInside(const RECT& clientOnScreen, std::int32_t top, std::int32_t width,
                    std::int32_t rows);

// The band's DIB pixels as COLORREFs, CLR_INVALID outside span: a row outside is one fill, a
// row inside is fill, convert, fill.
void MaskToSpan(const std::uint32_t* dib, std::int32_t width, std::int32_t rows,
                const BandSpan& span, std::uint32_t* out);

}  // namespace win32util
