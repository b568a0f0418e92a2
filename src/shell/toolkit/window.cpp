// Class registration, HWND binding, message dispatch, and child window creation and colours.
#include "shell/toolkit/window.h"

#include <windowsx.h>

namespace toolkit {

namespace {

// Ties a C++ object to a window handle and turns window messages into handler calls. CreateWnd
// registers the class when needed and passes the object through CreateWindowExW; Procedure stores
// it in the window's user data at WM_NCCREATE, finds it there for later messages and lets go at
// WM_NCDESTROY. Dispatch decodes a message for its handler, and what is not handled there goes on
// to OnMessage, by default DefWindowProcW. Child windows keep the procedure of their own window
// class; here they have a handle to own and colours to supply for painting.
MouseEvent MouseAt(MouseButton button, LPARAM lParam, bool doubleClick = false) {
  return MouseEvent{button, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, doubleClick};
}

}  // namespace

// The user data is cleared before DestroyWindow, because that call sends more messages and the
// derived part of the object is already gone; with a null pointer they go to DefWindowProcW. A
// window destroyed earlier has left hwnd_ null, so nothing is destroyed twice.
Wnd::~Wnd() {
  if (hwnd_ != nullptr) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
}

bool Wnd::CreateWnd(const ClassInfo& info, DWORD exStyle, DWORD style, const wchar_t* text,
                    RECT bounds, HWND owner) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class name is registered once per process module. A later window with the same name reuses
  // that class, so the icons in its info have no effect.
  if (!::GetClassInfoExW(instance, info.name, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Without this style the system sends no double-click messages, and Dispatch would see plain
    // button presses instead.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Wnd::Procedure;
    wc.hInstance = instance;
    wc.hIcon = info.icon;
    wc.hIconSm = info.smallIcon;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = info.name;
    if (!::RegisterClassExW(&wc))
      return false;
  }
  // A refused WM_CREATE destroys the window again, and WM_NCDESTROY clears hwnd_.
  ::CreateWindowExW(exStyle, info.name, text, style, bounds.left, bounds.top,
                    bounds.right - bounds.left, bounds.bottom - bounds.top, owner, nullptr,
                    instance, this);
  return hwnd_ != nullptr;
}

LRESULT Wnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Wnd::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Wnd*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and after the
  // destructor has let go.
  auto* self = reinterpret_cast<Wnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr)
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  // No exception may unwind into the system's dispatcher. The handlers call Win32 and throw
  // nothing themselves; what can come here is std::bad_alloc from a text or a closure once
  // memory runs out. Such a message counts as handled, and a window being created fails.
  try {
    result = self->Dispatch(message, wParam, lParam);
  } catch (...) {
    result = message == WM_CREATE ? -1 : 0;
  }
  // Unbound only after Dispatch, so handlers can still use hwnd_ during this last message.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

LRESULT Wnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_PAINT:
      if (OnPaint())
        return 0;
      break;
    case WM_ERASEBKGND:
      if (OnEraseBackground())
        return 1;
      break;
    case WM_LBUTTONDOWN:
      OnMouseDown(MouseAt(MouseButton::kLeft, lParam));
      return 0;
    case WM_RBUTTONDOWN:
      OnMouseDown(MouseAt(MouseButton::kRight, lParam));
      return 0;
    case WM_MBUTTONDOWN:
      OnMouseDown(MouseAt(MouseButton::kMiddle, lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      // The double-click message replaces the second press: the handlers see down, up, down with
      // doubleClick true, up.
      OnMouseDown(MouseAt(MouseButton::kLeft, lParam, true));
      return 0;
    case WM_RBUTTONDBLCLK:
      OnMouseDown(MouseAt(MouseButton::kRight, lParam, true));
      return 0;
    case WM_MBUTTONDBLCLK:
      OnMouseDown(MouseAt(MouseButton::kMiddle, lParam, true));
      return 0;
    case WM_LBUTTONUP:
      OnMouseUp(MouseAt(MouseButton::kLeft, lParam));
      return 0;
    case WM_RBUTTONUP:
      OnMouseUp(MouseAt(MouseButton::kRight, lParam));
      return 0;
    case WM_MBUTTONUP:
      OnMouseUp(MouseAt(MouseButton::kMiddle, lParam));
      return 0;
    case WM_MOUSEMOVE:
      // The macros keep the sign: under mouse capture, a point one pixel left of the client area
      // is x = -1, where LOWORD would give 65535.
      OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureLost();
      return 0;
    case WM_CLOSE:
      if (OnClose())
        return 0;
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (HBRUSH brush =
              OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_DRAWITEM:
      if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return TRUE;
      break;
    default:
      break;
  }
  return OnMessage(message, wParam, lParam);
}

ChildWindow::~ChildWindow() {
  // A parent destroys its children along with itself and nothing here clears hwnd_ then, so the
  // handle is tested first.
  if (hwnd_ != nullptr && ::IsWindow(hwnd_))
    ::DestroyWindow(hwnd_);
}

bool ChildWindow::CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style,
                              const wchar_t* text, RECT bounds, HWND parent, HFONT font) {
  hwnd_ = ::CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, bounds.left,
                            bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                            parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr)
    return false;
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

bool ChildWindow::SetColors(COLORREF text, std::optional<COLORREF> background) {
  text_ = text;
  background_ = background;
  // Replaces the brush held so far; no background means no brush, which counts as success in the
  // result below.
  brush_.reset(background ? ::CreateSolidBrush(*background) : nullptr);
  if (hwnd_ != nullptr)
    ::InvalidateRect(hwnd_, nullptr, TRUE);
  return !background || brush_ != nullptr;
}

// The brush stays owned by this object or by the system, so the receiver must not delete it.
// Without a background, the hollow brush leaves what is already painted behind the text.
HBRUSH ChildWindow::ColorFor(HDC dc) const {
  ::SetTextColor(dc, text_);
  if (!background_) {
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  ::SetBkMode(dc, OPAQUE);
  ::SetBkColor(dc, *background_);
  return brush_.get();
}

}  // namespace toolkit
