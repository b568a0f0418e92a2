// The text controls: a one-line label that sizes itself to its text (a STATIC child window),
// a read-only multi-line memo (an EDIT child window), and the bold font they show text in.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "shell/toolkit/window.h"
#include "win32util/handles.h"

namespace toolkit {

// A bold font of the given character height in pixels (a negative LOGFONT height).
// CreateFontIndirectW maps any valid description to the nearest font and fails only when GDI
// is out of memory; a null font leaves a control in the system font, still readable.
win32util::Font CreateBoldFont(const wchar_t* face, int characterHeight);

// A one-line text label whose size follows its text.
class Label final : public ChildWindow {
 public:
  // The label's top-left corner stays at `at`; its size follows the text.
  bool Create(HWND parent, POINT at, std::wstring_view text, HFONT font);

  // Sets the text and re-sizes the label to it; it never wraps.
  void SetText(std::wstring_view text);

 private:
  void FitToText(const std::wstring& text);

  POINT at_{};
  HFONT font_ = nullptr;
};

// A read-only multi-line text box that wraps long lines.
class Memo final : public ChildWindow {
 public:
  // Empty, with the single sunken edit-box border and no scroll bars.
  bool Create(HWND parent, RECT bounds, HFONT font);

  // Appends text followed by a line break (CR LF, the EDIT control's line end).
  void AppendLine(std::wstring_view text);
};

}  // namespace toolkit
