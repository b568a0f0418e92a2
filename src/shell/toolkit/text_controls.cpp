// The bold font, the label's fitting to its inked width and the memo's lines.
#include "shell/toolkit/text_controls.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "win32util/dib_canvas.h"

namespace toolkit {

namespace {

// Wine quirk: it draws small Tahoma with wider advances than GetTextExtentPoint32 and
// DrawText report (the status text at 9 pixels measures 106 and inks 120 columns), so the
// width is also taken from where the text really inks in an off-screen copy.
int InkWidth(HDC reference, HFONT font, const std::wstring& text, int measured, int height) {
  const int width = measured * 2 + 16;
  const win32util::DibCanvas canvas(reference, width, height);
  if (!canvas.ok())
    return measured;
  const HDC dc = canvas.dc();
  const win32util::Selection selectFont(dc, font);
  RECT all{0, 0, width, height};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::SetTextColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  ::GdiFlush();
  const std::uint32_t* pixels = canvas.bits();
  int inked = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = inked; x < width; ++x) {
      if ((pixels[y * width + x] & 0xFFFFFF) != 0)
        inked = x + 1;
    }
  }
  return std::max(measured, inked);
}

}  // namespace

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

void Label::FitToText(const std::wstring& text) {
  const win32util::WindowDc screen(hwnd());
  const win32util::Selection select(screen.get(), font_);
  RECT extent{0, 0, 0, 0};
  ::DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen.get(), &metrics);
  const int width = InkWidth(screen.get(), font_, text, extent.right - extent.left,
                             static_cast<int>(metrics.tmHeight));
  ::SetWindowPos(hwnd(), nullptr, at_.x, at_.y, width, metrics.tmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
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
