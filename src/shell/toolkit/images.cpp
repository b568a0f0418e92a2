// Loading and drawing pictures; the image list's opaque masks and icon copies.
#include "shell/toolkit/images.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace toolkit {

namespace {

// A DIB section keeps the resource's bits per pixel as drawn; a device-dependent bitmap would
// be converted to the screen's format first.
HBITMAP LoadBitmapResource(int id) {
  return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A one-bit mask of zeros: with ILC_MASK a zero mask bit keeps the colour pixel, so no
// pixel of the picture turns transparent whatever its colour.
win32util::Bitmap OpaqueMask(int width, int height) {
  const int rowBytes = ((width + 15) / 16) * 2;  // monochrome rows are WORD-aligned
  std::vector<BYTE> zeros(static_cast<size_t>(rowBytes) * height, 0);
  return win32util::Bitmap(::CreateBitmap(width, height, 1, 1, zeros.data()));
}

}  // namespace

bool Picture::Load(int id) {
  selected_.reset();
  source_.reset();
  bitmap_.reset(LoadBitmapResource(id));
  size_ = SIZE{};
  BITMAP info{};
  if (bitmap_ && ::GetObjectW(bitmap_.get(), sizeof(info), &info) != 0)
    size_ = SIZE{info.bmWidth, std::abs(info.bmHeight)};
  return bitmap_ != nullptr;
}

void Picture::Draw(HDC dc, const RECT& area, bool stretch) const {
  if (Empty())
    return;
  if (!selected_ || !selected_->ok()) {
    selected_.reset();
    source_.emplace(dc);
    if (source_->get() == nullptr)
      return;
    selected_.emplace(source_->get(), bitmap_.get());
  }
  const win32util::MemoryDc& source = *source_;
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

ImageList::ImageList(int width, int height)
    : list_(::ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 2, 2)),
      width_(width),
      height_(height) {}

bool ImageList::AddBitmapResource(int resourceId) {
  const win32util::Bitmap bitmap(LoadBitmapResource(resourceId));
  const win32util::Bitmap mask = OpaqueMask(width_, height_);
  // The list copies both; they go when this returns.
  return list_ && bitmap && mask && ::ImageList_Add(list_.get(), bitmap.get(), mask.get()) >= 0;
}

bool ImageList::GetIcon(int index, Icon& icon) const {
  HICON copy = nullptr;
  if (list_ && index >= 0 && index < ::ImageList_GetImageCount(list_.get()))
    copy = ::ImageList_GetIcon(list_.get(), index, ILD_NORMAL);
  icon.reset(copy);
  return copy != nullptr;
}

}  // namespace toolkit
