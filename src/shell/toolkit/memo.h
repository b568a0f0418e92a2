// A read-only multi-line text box that wraps long lines (an EDIT child window). Shell side.
#pragma once

#include <string_view>

#include "shell/toolkit/child_window.h"

namespace toolkit {

class Memo final : public ChildWindow {
 public:
  // Empty, with the single sunken edit-box border and no scroll bars.
  bool Create(HWND parent, RECT bounds, HFONT font);

  // Appends text followed by a line break (CR LF, the EDIT control's line end).
  void AppendLine(std::wstring_view text);
};

}  // namespace toolkit
