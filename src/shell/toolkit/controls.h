// The windowless controls a form paints itself and hit-tests in stacking order: a picture
// (stretched or not; an empty one only takes the mouse) and a picture with a second picture
// shown while the pointer is over it. Shell side (Win32).
#pragma once

#include <windows.h>

#include <functional>

#include "shell/toolkit/picture.h"
#include "shell/toolkit/wnd.h"

namespace toolkit {

class PictureControl {
 public:
  PictureControl(int left, int top, int width, int height)
      : bounds_{left, top, left + width, top + height} {}
  virtual ~PictureControl() = default;
  PictureControl(const PictureControl&) = delete;
  PictureControl& operator=(const PictureControl&) = delete;

  const RECT& Bounds() const { return bounds_; }
  bool Contains(POINT at) const { return ::PtInRect(&bounds_, at) != FALSE; }

  Picture picture;
  bool stretch = false;

  // Event handlers; coordinates are the control's own. A click is a left press and release
  // both over the control. A double click gives one click (its first press and release),
  // then OnDblClick and a mouse press marked doubleClick, and its second release no click.
  std::function<void(const MouseEvent&)> OnMouseDown;
  std::function<void(const MouseEvent&)> OnMouseUp;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

  virtual void Paint(HDC dc) const { picture.Draw(dc, bounds_, stretch); }
  // The pointer entered (true) or left (false); true when the control looks different now.
  virtual bool SetHovered(bool) { return false; }

 private:
  RECT bounds_;
};

class HoverPictureControl final : public PictureControl {
 public:
  using PictureControl::PictureControl;

  Picture hoverPicture;

  void Paint(HDC dc) const override;
  bool SetHovered(bool hovered) override;

 private:
  bool hovered_ = false;
};

}  // namespace toolkit
