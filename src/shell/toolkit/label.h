// A one-line text label that sizes itself to its text (a STATIC child window). Shell side.
#pragma once

#include <string_view>

#include "shell/toolkit/child_window.h"

namespace toolkit {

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

}  // namespace toolkit
