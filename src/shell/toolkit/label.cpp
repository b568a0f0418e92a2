// The auto-sizing label. Shell side (Win32).
#include "shell/toolkit/label.h"

#include <string>

namespace toolkit {

bool Label::Create(HWND parent, POINT at, std::wstring_view text, HFONT font) {
  at_ = at;
  font_ = font;
  const std::wstring owned(text);
  if (!CreateChild(L"STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX, owned.c_str(),
                   RECT{at.x, at.y, at.x, at.y}, parent, font)) {
    return false;
  }
  FitToText(owned);
  return true;
}

void Label::SetText(std::wstring_view text) {
  const std::wstring owned(text);
  RECT before{};
  ::GetWindowRect(hwnd(), &before);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd()), reinterpret_cast<POINT*>(&before), 2);
  ::SetWindowTextW(hwnd(), owned.c_str());
  FitToText(owned);
  if (Transparent()) {
    // A transparent STATIC does not erase its old text: the parent repaints what lay under
    // the old and the new extent, and the label draws itself again on top.
    RECT after{};
    ::GetWindowRect(hwnd(), &after);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd()), reinterpret_cast<POINT*>(&after), 2);
    RECT both{};
    ::UnionRect(&both, &before, &after);
    ::RedrawWindow(::GetParent(hwnd()), &both, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  } else {
    ::InvalidateRect(hwnd(), nullptr, TRUE);
  }
}

SIZE Label::Size() const {
  RECT r{};
  ::GetWindowRect(hwnd(), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Label::FitToText(const std::wstring& text) {
  WindowDc screen(hwnd());
  Selection select(screen.get(), font_);
  RECT extent{0, 0, 0, 0};
  ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen.get(), &metrics);
  ::SetWindowPos(hwnd(), nullptr, at_.x, at_.y, extent.right - extent.left, metrics.tmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace toolkit
