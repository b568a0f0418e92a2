// Wnd: the one base of every window the toolkit makes. It binds the HWND to its C++ object in
// WM_NCCREATE and turns the messages the program handles into typed virtual handlers. Shell side.
#pragma once

#include <windows.h>

namespace toolkit {

enum class MouseButton { kLeft, kRight, kMiddle };

struct MouseEvent {
  MouseButton button = MouseButton::kLeft;
  POINT at{};  // client coordinates
  // The press is the second of a double click (WM_xBUTTONDBLCLK).
  bool doubleClick = false;
};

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
  // comes as a double click) and creates the window; false when it could not.
  bool CreateWnd(const ClassInfo& info, DWORD exStyle, DWORD style, const wchar_t* text,
                 RECT bounds, HWND owner);

  // Typed handlers. Those returning bool say whether they handled the message; the rest
  // replace the default handling, which for them does nothing the program needs.
  virtual void OnCreate() {}
  virtual bool OnPaint() { return false; }
  virtual bool OnEraseBackground() { return false; }
  virtual void OnMouseDown(const MouseEvent&) {}
  virtual void OnMouseUp(const MouseEvent&) {}
  virtual void OnMouseMove(POINT) {}
  virtual void OnMouseLeave() {}
  virtual void OnCaptureLost() {}
  virtual bool OnClose() { return false; }
  virtual HBRUSH OnControlColor(HDC, HWND) { return nullptr; }
  // Everything else; the default hands the message to DefWindowProcW.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace toolkit
