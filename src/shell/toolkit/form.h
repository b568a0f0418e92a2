// Form: a borderless topmost window that paints its windowless picture controls through an
// off-screen buffer, routes the mouse to the topmost control under it and colours its child
// windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "shell/toolkit/images.h"
#include "shell/toolkit/window.h"
#include "win32util/dib_canvas.h"
#include "win32util/handles.h"

namespace toolkit {

// A windowless control the form paints and hit-tests in stacking order: a picture (stretched
// or not; an empty one only takes the mouse).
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

// A picture control with a second picture shown while the pointer is over it.
class HoverPictureControl final : public PictureControl {
 public:
  using PictureControl::PictureControl;

  Picture hoverPicture;

  void Paint(HDC dc) const override;
  bool SetHovered(bool hovered) override;

 private:
  bool hovered_ = false;
};

class Form : public Wnd {
 public:
  // Made visible and brought to the front.
  virtual void Show();
  // Made visible and put in front of its peers, without activating it.
  void ShowNoActivate();
  void Hide();
  // The default close action: the form is hidden, not destroyed.
  virtual void Close() { Hide(); }
  void SetFocus() { ::SetFocus(hwnd()); }

  // The system's move loop, as if the title bar were dragged: it returns on button release.
  void BeginMove();

 protected:
  struct FormStyle {
    const wchar_t* className;
    const wchar_t* caption;
    SIZE clientSize;
    COLORREF color;
    HWND owner = nullptr;
    DWORD extraExStyle = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
  };
  // False when the window or its background brush cannot be made.
  bool CreateForm(const FormStyle& style);

  // Controls are added bottom to top; the form keeps pointers, the derived form owns them.
  void AddControl(PictureControl& control) { controls_.push_back(&control); }
  void AddChild(ChildWindow& child) { children_.push_back(&child); }

  void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
  // Repaints an area of the form and the child windows over it.
  void InvalidateArea(const RECT& area);

  bool OnPaint() override;
  bool OnEraseBackground() override { return true; }
  void OnMouseDown(const MouseEvent& event) override;
  void OnMouseUp(const MouseEvent& event) override;
  void OnMouseMove(POINT at) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  bool OnClose() override;
  HBRUSH OnControlColor(HDC dc, HWND child) override;
  // An owner-drawn child: the form's picture under it, then its content, through one buffer.
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  ChildWindow* ChildOf(HWND child) const;
  PictureControl* ControlAt(POINT at) const;
  void PaintTo(HDC dc, const RECT& area) const;
  // Paints the form's area (form coordinates) off screen, then `over` in the area's own
  // coordinates, and copies the result to target at `to`; without a buffer, straight to target.
  void PaintBuffered(HDC target, const RECT& area, POINT to,
                     const std::function<void(HDC)>& over) const;
  void SetHovered(PictureControl* control);

  std::vector<PictureControl*> controls_;
  std::vector<ChildWindow*> children_;
  win32util::Brush background_;
  bool doubleBuffered_ = false;
  mutable std::optional<win32util::DibCanvas> buffer_;  // the off-screen copy, grown as needed
  PictureControl* pressed_ = nullptr;
  MouseButton pressedButton_ = MouseButton::kLeft;
  // The press was the second of a double click: its release is no click.
  bool pressedDouble_ = false;
  PictureControl* hovered_ = nullptr;
  bool trackingLeave_ = false;
};

}  // namespace toolkit
