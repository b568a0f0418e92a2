// A real child window of a form (a system STATIC or EDIT control) with the colours the form
// hands it when it asks. Its window text is what it shows, so automation reads it with
// WM_GETTEXT. Shell side (Win32).
#pragma once

#include <windows.h>

#include <optional>

#include "shell/toolkit/gdi.h"

namespace toolkit {

class ChildWindow {
 public:
  ChildWindow() = default;
  virtual ~ChildWindow();
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // White text and the like; no background colour paints no background at all.
  void SetColors(COLORREF text, std::optional<COLORREF> background);
  bool Transparent() const { return !background_.has_value(); }

  // The brush for WM_CTLCOLORSTATIC / WM_CTLCOLOREDIT, after setting up dc.
  HBRUSH ColorFor(HDC dc) const;

 protected:
  bool CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style, const wchar_t* text,
                   RECT bounds, HWND parent, HFONT font);

 private:
  HWND hwnd_ = nullptr;
  COLORREF text_ = RGB(0, 0, 0);
  std::optional<COLORREF> background_;
  Brush brush_;
};

}  // namespace toolkit
