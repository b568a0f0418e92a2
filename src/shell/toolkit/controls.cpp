// The hover picture control. Shell side (Win32).
#include "shell/toolkit/controls.h"

namespace toolkit {

void HoverPictureControl::Paint(HDC dc) const {
  const Picture& shown = hovered_ && !hoverPicture.Empty() ? hoverPicture : picture;
  shown.Draw(dc, Bounds(), stretch);
}

bool HoverPictureControl::SetHovered(bool hovered) {
  if (hovered == hovered_)
    return false;
  hovered_ = hovered;
  return !hoverPicture.Empty();
}

}  // namespace toolkit
