// ImageList: an owned comctl32 image list of square pictures with 32-bit colour and a mask
// that leaves every pixel opaque; hands out copies of its pictures as icons. Shell side (Win32).
#pragma once

#include <windows.h>

#include <commctrl.h>  // needs windows.h first

#include "shell/toolkit/icon.h"

namespace toolkit {

class ImageList {
 public:
  // Pictures of width x height pixels; 32 x 32 is the size the tray pictures are drawn at.
  explicit ImageList(int width = 32, int height = 32);
  ~ImageList();

  ImageList(ImageList&& other) noexcept;
  ImageList& operator=(ImageList&& other) noexcept;
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;

  HIMAGELIST handle() const noexcept { return list_; }
  int Count() const;

  // Appends `bitmap` (copied; the caller keeps it) with an all-opaque mask. Returns the new
  // picture's index, or -1.
  int AddBitmap(HBITMAP bitmap);
  // Appends the BITMAP resource `resourceId` of `module` (default: the running program).
  // Returns the new picture's index, or -1 when the resource cannot be loaded.
  int AddBitmapResource(int resourceId, HINSTANCE module = GetModuleHandleW(nullptr));

  // Copies picture `index` into `icon`, destroying what the icon held before. Returns false
  // (and leaves the icon empty) when there is no such picture.
  bool GetIcon(int index, Icon& icon) const;

 private:
  HIMAGELIST list_ = nullptr;
  int width_;
  int height_;
};

}  // namespace toolkit
