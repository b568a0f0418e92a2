// Loading and drawing resource pictures. Shell side (Win32).
#include "shell/toolkit/picture.h"

#include <algorithm>

namespace toolkit {

void Picture::Load(int id) {
  bitmap_.reset(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  size_ = SIZE{};
  BITMAP info{};
  if (bitmap_ && ::GetObjectW(bitmap_.get(), sizeof(info), &info) != 0) {
    size_ = SIZE{info.bmWidth, std::abs(info.bmHeight)};
  }
}

void Picture::Draw(HDC dc, const RECT& area, bool stretch) const {
  if (Empty())
    return;
  MemoryDc source(dc);
  if (source.get() == nullptr)
    return;
  Selection select(source.get(), bitmap_.get());
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (stretch) {
    // Whole pixels repeated, no blending: the strips are one pixel wide and must keep their
    // exact row colours.
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, area.left, area.top, width, height, source.get(), 0, 0, size_.cx, size_.cy,
                 SRCCOPY);
  } else {
    ::BitBlt(dc, area.left, area.top, std::min<int>(width, size_.cx),
             std::min<int>(height, size_.cy), source.get(), 0, 0, SRCCOPY);
  }
}

}  // namespace toolkit
