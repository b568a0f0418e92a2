// ImageList: an owned comctl32 image list with all-opaque masks. Shell side (Win32).
#include "shell/toolkit/image_list.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const noexcept { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// A one-bit mask of zeros: with ILC_MASK a zero mask bit keeps the colour pixel, so no
// pixel of the picture turns transparent whatever its colour.
OwnedBitmap OpaqueMask(int width, int height) {
  const int rowBytes = ((width + 15) / 16) * 2;  // monochrome rows are WORD-aligned
  std::vector<BYTE> zeros(static_cast<size_t>(rowBytes) * height, 0);
  return OwnedBitmap(CreateBitmap(width, height, 1, 1, zeros.data()));
}

}  // namespace

ImageList::ImageList(int width, int height)
    : list_(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 2, 2)),
      width_(width),
      height_(height) {}

ImageList::~ImageList() {
  if (list_ != nullptr)
    ImageList_Destroy(list_);
}

ImageList::ImageList(ImageList&& other) noexcept
    : list_(std::exchange(other.list_, nullptr)), width_(other.width_), height_(other.height_) {}

ImageList& ImageList::operator=(ImageList&& other) noexcept {
  if (this != &other) {
    if (list_ != nullptr)
      ImageList_Destroy(list_);
    list_ = std::exchange(other.list_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

int ImageList::Count() const {
  return list_ != nullptr ? ImageList_GetImageCount(list_) : 0;
}

int ImageList::AddBitmap(HBITMAP bitmap) {
  if (list_ == nullptr || bitmap == nullptr)
    return -1;
  OwnedBitmap mask = OpaqueMask(width_, height_);
  if (!mask)
    return -1;
  return ImageList_Add(list_, bitmap, mask.get());
}

int ImageList::AddBitmapResource(int resourceId, HINSTANCE module) {
  // A DIB section keeps the resource's 32 bits per pixel; a device-dependent bitmap would
  // be converted to the screen's format first.
  OwnedBitmap bitmap(static_cast<HBITMAP>(
      LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  return AddBitmap(bitmap.get());
}

bool ImageList::GetIcon(int index, Icon& icon) const {
  HICON copy = nullptr;
  if (list_ != nullptr && index >= 0 && index < Count()) {
    copy = ImageList_GetIcon(list_, index, ILD_NORMAL);
  }
  icon.reset(copy);
  return copy != nullptr;
}

}  // namespace toolkit
