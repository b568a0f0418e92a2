// The read-only memo. Shell side (Win32).
#include "shell/toolkit/memo.h"

#include <string>

namespace toolkit {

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
