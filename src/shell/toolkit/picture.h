// A picture loaded from the program's resources, and how a picture control draws it. Shell
// side (Win32).
#pragma once

#include <windows.h>

#include "shell/toolkit/gdi.h"

namespace toolkit {

class Picture {
 public:
  // Loads bitmap resource id of the program; a resource that is missing or cannot be read
  // leaves the picture empty, and an empty picture draws nothing.
  void Load(int id);
  bool Empty() const { return bitmap_ == nullptr; }

  // Stretched to fill area, or at its natural size from area's top-left corner, clipped to
  // area.
  void Draw(HDC dc, const RECT& area, bool stretch) const;

 private:
  Bitmap bitmap_;
  SIZE size_{};
};

}  // namespace toolkit
