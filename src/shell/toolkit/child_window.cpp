// Child window creation, text and colours. Shell side (Win32).
#include "shell/toolkit/child_window.h"

namespace toolkit {

// Wraps one system control: creates it visible inside its parent, gives it a font, keeps the
// colours for its painting and destroys the window along with the object. The IsWindow test covers
// a window that has already gone, as when its parent was destroyed first.
ChildWindow::~ChildWindow() {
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

void ChildWindow::SetColors(COLORREF text, std::optional<COLORREF> background) {
  text_ = text;
  background_ = background;
  // Without a background the old brush is freed and none is kept; ColorFor then answers with the
  // stock null brush.
  brush_.reset(background ? ::CreateSolidBrush(*background) : nullptr);
  if (hwnd_ != nullptr)
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH ChildWindow::ColorFor(HDC dc) const {
  ::SetTextColor(dc, text_);
  if (!background_) {
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  ::SetBkMode(dc, OPAQUE);
  ::SetBkColor(dc, *background_);
  // Still owned here, so the handle is good only until the next SetColors.
  return brush_.get();
}

}  // namespace toolkit
