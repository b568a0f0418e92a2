// The window bases: Wnd, which binds an HWND to its object and turns messages into typed
// handlers, and ChildWindow, a system control inside a form.
#pragma once

#include <windows.h>

#include <optional>

#include "win32util/handles.h"

namespace toolkit {

enum class MouseButton { kLeft, kRight, kMiddle };

struct MouseEvent {
  MouseButton button = MouseButton::kLeft;
  POINT at{};  // client coordinates
  // The press is the second of a double click (WM_xBUTTONDBLCLK).
  bool doubleClick = false;
};

// The one base of every window the toolkit registers. It binds the HWND to its C++ object in
// WM_NCCREATE.
class Wnd {
 public:
  Wnd() = default;
  virtual ~Wnd();
  Wnd(const Wnd&) = delete;
  Wnd& operator=(const Wnd&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  struct ClassInfo {
    const wchar_t* name;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
  };

  // Registers the class on first use (with CS_DBLCLKS, so the second press of a double click
  // comes as a double click) and creates the window; false when it could not, OnCreate's
  // refusal included.
  bool CreateWnd(const ClassInfo& info, DWORD exStyle, DWORD style, const wchar_t* text,
                 RECT bounds, HWND owner);

  // Typed handlers. Those returning bool say whether they handled the message; the rest
  // replace the default handling, which for them does nothing the program needs.
  // OnCreate returns false when the window cannot work, which fails its creation.
  virtual bool OnCreate() { return true; }
  virtual bool OnPaint() { return false; }
  virtual bool OnEraseBackground() { return false; }
  virtual void OnMouseDown(const MouseEvent&) {}
  virtual void OnMouseUp(const MouseEvent&) {}
  virtual void OnMouseMove(POINT) {}
  virtual void OnMouseLeave() {}
  virtual void OnCaptureLost() {}
  virtual bool OnClose() { return false; }
  virtual HBRUSH OnControlColor(HDC, HWND) { return nullptr; }
  // WM_DRAWITEM of an owner-drawn child; true when it was drawn.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
  // Everything else; the default hands the message to DefWindowProcW.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

// A real child window of a form (a system STATIC or EDIT control) with the colours the form
// hands it when it asks. Its window text is what it shows, so automation reads it with
// WM_GETTEXT.
class ChildWindow {
 public:
  ChildWindow() = default;
  virtual ~ChildWindow();
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // White text and the like; no background colour paints no background at all. False when
  // the background's brush could not be made.
  bool SetColors(COLORREF text, std::optional<COLORREF> background);
  bool Transparent() const { return !background_.has_value(); }

  // The brush for WM_CTLCOLORSTATIC / WM_CTLCOLOREDIT, after setting up dc.
  HBRUSH ColorFor(HDC dc) const;

  // The part of an owner-drawn child's client area its background colour fills: all of it,
  // unless the child keeps a margin where the form shows through.
  virtual RECT BackgroundArea(const RECT& client) const { return client; }

  // An owner-drawn child's content over its background, in its client coordinates; the form
  // has set up dc with ColorFor.
  virtual void PaintContent(HDC, const RECT&) const {}

 protected:
  bool CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style, const wchar_t* text,
                   RECT bounds, HWND parent, HFONT font);

 private:
  HWND hwnd_ = nullptr;
  COLORREF text_ = RGB(0, 0, 0);
  std::optional<COLORREF> background_;
  win32util::Brush brush_;
};

}  // namespace toolkit
