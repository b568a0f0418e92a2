// Text out of the check program. Windows-only.
#include "companion/console_text.h"

#include <windows.h>

#include <string>

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

void Write(const std::wstring& text) {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(out)) {
    // A console's code page may not hold Cyrillic; UTF-16 reaches it whole.
    DWORD written = 0;
    ::WriteConsoleW(out, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  // Anything else (a file, a pipe, NUL) takes UTF-8 with CRLF line ends, in one WriteFile.
  // msvcrt's text-mode stdout counts NUL as a terminal and so leaves it unbuffered: it wrote
  // character by character, asking _isatty each time, about 7000 calls and 0.35 s of the
  // check under Wine.
  std::wstring lines;
  lines.reserve(text.size() + 8);
  for (const wchar_t c : text) {
    if (c == L'\n')
      lines += L'\r';
    lines += c;
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()),
                                         nullptr, 0, nullptr, nullptr);
  if (size <= 0)
    return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), bytes.data(),
                        size, nullptr, nullptr);
  DWORD written = 0;
  ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void SayFinding(const std::wstring& russian, const std::wstring& english) {
  Write(russian + L"\n  " + english + L"\n");
}

void SayLine(const std::wstring& line) {
  Write(line + L"\n");
}

void WaitForEnterIfOwnConsole() {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  if (!IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)) || !IsConsole(in))
    return;
  DWORD processes[2] = {};
  if (::GetConsoleProcessList(processes, 2) != 1)
    return;  // a command prompt shares the console and keeps it open
  SayFinding(L"Нажмите Enter, чтобы закрыть окно.", L"Press Enter to close this window.");
  wchar_t buffer[16];
  DWORD read = 0;
  ::ReadConsoleW(in, buffer, 16, &read, nullptr);
}
