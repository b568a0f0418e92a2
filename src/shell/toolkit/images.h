// Pictures from the program's resources, the icon owner and the image list of tray pictures.
#pragma once

#include <windows.h>

#include <commctrl.h>  // needs windows.h first

#include <optional>

#include "win32util/handles.h"

namespace toolkit {

using Icon = win32util::Icon;

class Picture {
 public:
  // Loads bitmap resource id of the program; false, leaving the picture empty, when it cannot.
  // An empty picture draws nothing.
  bool Load(int id);
  bool Empty() const { return bitmap_ == nullptr; }

  // Stretched to fill area, or at its natural size from area's top-left corner, clipped to
  // area.
  void Draw(HDC dc, const RECT& area, bool stretch) const;

 private:
  // Destroyed in reverse: the bitmap is deselected from its kept DC, the DC deleted, then the
  // bitmap.
  win32util::Bitmap bitmap_;
  SIZE size_{};
  // The bitmap selected into a memory DC of its own once, at its first drawing: under Wine 8
  // making and deleting a memory DC at every drawing cost about 20 us a picture, and the
  // status line's every text repaints the pictures under it (measured: 65 us of a 200 us text
  // change over the two pictures there).
  mutable std::optional<win32util::MemoryDc> source_;
  mutable std::optional<win32util::Selection> selected_;
};

// A comctl32 image list of square pictures with 32-bit colour and a mask that leaves every
// pixel opaque; hands out copies of its pictures as icons.
class ImageList {
 public:
  // Pictures of width x height pixels; 32 x 32 is the size the tray pictures are drawn at.
  ImageList(int width, int height);

  // Appends the program's BITMAP resource resourceId with an all-opaque mask; false when it
  // cannot be loaded or added.
  bool AddBitmapResource(int resourceId);

  // Copies picture index into icon, destroying what the icon held before. Returns false (and
  // leaves the icon empty) when there is no such picture.
  bool GetIcon(int index, Icon& icon) const;

 private:
  win32util::Owned<HIMAGELIST, &::ImageList_Destroy> list_;
  int width_;
  int height_;
};

}  // namespace toolkit
