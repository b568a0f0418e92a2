// Text out of the check program: to a console window as UTF-16 through WriteConsoleW, to a
// pipe or file (and under Wine to the Linux side) as UTF-8 bytes. Windows-only.
#pragma once

#include <string>

// One line: a Russian text, and an English one under it, indented.
void SayFinding(const std::wstring& russian, const std::wstring& english);
// One line as it stands (tables, headings).
void SayLine(const std::wstring& line);

// When the program's console was made for it alone (it was double-clicked), asks for Enter so
// that the window does not vanish with the findings.
void WaitForEnterIfOwnConsole();
