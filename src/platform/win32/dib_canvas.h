// A memory DC with a 32-bit top-down DIB section selected into it: the target of screen
// captures, whose pixels are then read as memory. Windows-only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/gdi_handles.h"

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
  // width * rows pixels, row 0 first, each 0x00RRGGBB.
  const std::uint32_t* bits() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  // Destroyed in reverse: the bitmap is deselected, then deleted, then its DC.
  std::int32_t width_;
  std::int32_t rows_;
  void* bits_ = nullptr;  // before bitmap_, whose initialiser writes it
  gdi::MemoryDc dc_;
  gdi::Bitmap bitmap_;
  gdi::Selection selection_;
};
