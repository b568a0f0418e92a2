// Form: a borderless topmost window that paints its windowless controls through an off-screen
// buffer, routes the mouse to the topmost control under it and colours its child windows.
// Shell side (Win32).
#pragma once

#include <windows.h>

#include <vector>

#include "shell/toolkit/child_window.h"
#include "shell/toolkit/controls.h"
#include "shell/toolkit/gdi.h"
#include "shell/toolkit/wnd.h"

namespace toolkit {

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

 private:
  PictureControl* ControlAt(POINT at) const;
  void PaintTo(HDC dc, const RECT& area) const;
  void SetHovered(PictureControl* control);

  std::vector<PictureControl*> controls_;
  std::vector<ChildWindow*> children_;
  Brush background_;
  bool doubleBuffered_ = false;
  PictureControl* pressed_ = nullptr;
  MouseButton pressedButton_ = MouseButton::kLeft;
  // The press was the second of a double click: its release is no click.
  bool pressedDouble_ = false;
  PictureControl* hovered_ = nullptr;
  bool trackingLeave_ = false;
};

}  // namespace toolkit
