// The text controls: a one-line label that sizes itself to its text (a STATIC child window),
// a read-only multi-line memo (an EDIT child window), and the bold font they show text in.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/toolkit/window.h"
#include "win32util/dib_canvas.h"
#include "win32util/handles.h"

namespace toolkit {

// A bold font of the given character height in pixels (a negative LOGFONT height).
// CreateFontIndirectW maps any valid description to the nearest font and fails only when GDI
// is out of memory; a null font leaves a control in the system font, still readable.
win32util::Font CreateBoldFont(const wchar_t* face, int characterHeight);

// A one-line text label whose size follows its text. It draws itself (an owner-drawn STATIC
// whose form paints the picture under it into the same buffer), so a new text repaints the
// label alone, without flicker, and never its form. It grows with a longer text at once; for
// a shorter one it shrinks once no new text has come for kShrinkDelayMs, so a stream of texts
// (a search's progress) resizes no window at each text. Until then its background fills only
// the text's width and the form shows beside it, so it looks shrunk at once.
class Label final : public ChildWindow {
 public:
  static constexpr UINT kShrinkDelayMs = 200;

  Label() = default;
  ~Label() override;

  // The label's top-left corner stays at `at`; its size follows the text.
  bool Create(HWND parent, POINT at, std::wstring_view text, HFONT font);

  // Sets the text and grows the label to it at once; it never wraps.
  void SetText(std::wstring_view text);

  RECT BackgroundArea(const RECT& client) const override;
  void PaintContent(HDC dc, const RECT& client) const override;

 private:
  static void CALLBACK ShrinkNow(HWND parent, UINT message, UINT_PTR id, DWORD time);
  void StopShrinkTimer();
  // The size the text needs: its height and its inked width, at least the measured one.
  SIZE Fit(const std::wstring& text);
  void Resize(SIZE size);

  HWND parent_ = nullptr;
  POINT at_{};
  HFONT font_ = nullptr;
  SIZE fitted_{};  // what the current text needs
  // The shrink timer runs from the first narrower text until one kShrinkDelayMs has passed
  // since the last text; it is set once, not at every text.
  bool shrinkPending_ = false;
  DWORD lastTextTick_ = 0;
  // Kept for every measure: a memory DC holding the font, with a canvas the text is inked on.
  std::optional<win32util::DibCanvas> canvas_;
  std::optional<win32util::Selection> canvasFont_;
  int height_ = 0;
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
