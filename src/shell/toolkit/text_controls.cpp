// The bold font, the owner-drawn label with its fitting to its inked width, and the memo.
#include "shell/toolkit/text_controls.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "win32util/dib_canvas.h"

namespace toolkit {

win32util::Font CreateBoldFont(const wchar_t* face, int characterHeight) {
  LOGFONTW font{};
  font.lfHeight = -characterHeight;
  font.lfWeight = FW_BOLD;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return win32util::Font(::CreateFontIndirectW(&font));
}

Label::~Label() {
  if (parent_ != nullptr)
    ::KillTimer(parent_, reinterpret_cast<UINT_PTR>(this));
}

bool Label::Create(HWND parent, POINT at, std::wstring_view text, HFONT font) {
  at_ = at;
  font_ = font;
  const std::wstring owned(text);
  if (!CreateChild(L"STATIC", 0, SS_OWNERDRAW, owned.c_str(), RECT{at.x, at.y, at.x, at.y}, parent,
                   font)) {
    return false;
  }
  parent_ = parent;
  fitted_ = Fit(owned);
  ::SetWindowPos(hwnd(), nullptr, at_.x, at_.y, fitted_.cx, fitted_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void Label::SetText(std::wstring_view text) {
  const std::wstring owned(text);
  RECT shown{};
  ::GetClientRect(hwnd(), &shown);
  fitted_ = Fit(owned);
  lastTextTick_ = ::GetTickCount();
  // Under Wine 8 re-sizing a child window costs about 0.5 ms, more than the rest of a text
  // change; a search's progress texts come every half millisecond and differ in width.
  if (fitted_.cx > shown.right || fitted_.cy != shown.bottom)
    Resize(SIZE{std::max<LONG>(fitted_.cx, shown.right), fitted_.cy});
  // The STATIC repaints itself for the new text (Wine at once, through WM_DRAWITEM), its
  // background no wider than the text.
  ::SetWindowTextW(hwnd(), owned.c_str());
  // Set once for a stream of texts: under Wine 8 a SetTimer is a round trip to the server of
  // about 75 us, a third of a whole text change (measured over a search's progress texts).
  if (fitted_.cx < shown.right && !shrinkPending_) {
    shrinkPending_ = ::SetTimer(parent_, reinterpret_cast<UINT_PTR>(this), kShrinkDelayMs,
                                &Label::ShrinkNow) != 0;
  }
}

void CALLBACK Label::ShrinkNow(HWND, UINT, UINT_PTR id, DWORD) {
  auto* label = reinterpret_cast<Label*>(id);
  // Texts are still coming: the timer fires again a delay later.
  if (::GetTickCount() - label->lastTextTick_ < kShrinkDelayMs)
    return;
  label->StopShrinkTimer();
  RECT shown{};
  ::GetClientRect(label->hwnd(), &shown);
  if (label->fitted_.cx >= shown.right)
    return;
  label->Resize(label->fitted_);
  // What the narrower label no longer covers is the form's to paint again, and only that.
  RECT uncovered{label->fitted_.cx, 0, shown.right, shown.bottom};
  ::MapWindowPoints(label->hwnd(), label->parent_, reinterpret_cast<POINT*>(&uncovered), 2);
  ::RedrawWindow(label->parent_, &uncovered, nullptr, RDW_INVALIDATE);
}

void Label::StopShrinkTimer() {
  ::KillTimer(parent_, reinterpret_cast<UINT_PTR>(this));
  shrinkPending_ = false;
}

void Label::Resize(SIZE size) {
  // No redraw: the label paints all of itself for its text, and a shrink repaints the rest.
  ::SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
}

RECT Label::BackgroundArea(const RECT& client) const {
  RECT text = client;
  text.right = std::min<LONG>(client.right, client.left + fitted_.cx);
  return text;
}

void Label::PaintContent(HDC dc, const RECT& client) const {
  const int length = ::GetWindowTextLengthW(hwnd());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd(), text.data(), length + 1)));
  const win32util::Selection select(dc, font_);
  RECT area = client;
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

SIZE Label::Fit(const std::wstring& text) {
  if (!canvasFont_) {
    // One memory DC for the label's life: measuring through the window's own DC would ask the
    // server for it at every text.
    canvas_.emplace(nullptr, 1, 1);
    canvasFont_.emplace(canvas_->dc(), font_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(canvas_->dc(), &metrics);
    height_ = static_cast<int>(metrics.tmHeight);
  }
  SIZE extent{};
  ::GetTextExtentPoint32W(canvas_->dc(), text.c_str(), static_cast<int>(text.size()), &extent);
  const int measured = static_cast<int>(extent.cx);
  // Wine quirk: it draws small Tahoma with wider advances than GetTextExtentPoint32 and
  // DrawText report (the status text at 9 pixels measures 106 and inks 120 columns), so the
  // width is also taken from where the text really inks in an off-screen copy.
  const int room = measured * 2 + 16;
  if (!canvas_->ok() || canvas_->Width() < room || canvas_->Rows() != height_) {
    canvasFont_.reset();
    canvas_.emplace(nullptr, std::max(room, 2 * canvas_->Width()), height_);
    canvasFont_.emplace(canvas_->dc(), font_);
  }
  if (!canvas_->ok())
    return SIZE{measured, height_};
  const HDC dc = canvas_->dc();
  const int width = canvas_->Width();
  RECT all{0, 0, room, height_};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::SetTextColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  ::GdiFlush();
  const std::uint32_t* pixels = canvas_->bits();
  int inked = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = inked; x < room; ++x) {
      if ((pixels[y * width + x] & 0xFFFFFF) != 0)
        inked = x + 1;
    }
  }
  return SIZE{std::max(measured, inked), height_};
}

bool Memo::Create(HWND parent, RECT bounds, HFONT font) {
  // No ES_AUTOHSCROLL, so lines wrap at the box's width.
  return CreateChild(L"EDIT", WS_EX_CLIENTEDGE, ES_MULTILINE | ES_READONLY | ES_LEFT | WS_TABSTOP,
                     L"", bounds, parent, font);
}

void Memo::AppendLine(std::wstring_view text) {
  std::wstring line(text);
  line += L"\r\n";
  const int end = ::GetWindowTextLengthW(hwnd());
  ::SendMessageW(hwnd(), EM_SETSEL, end, end);
  ::SendMessageW(hwnd(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace toolkit
