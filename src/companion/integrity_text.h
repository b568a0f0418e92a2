// The check's finding on integrity levels: the game's process and this one, and whether Windows
// lets the fisher's input reach the game. Windows-only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// A level's name in Russian and English ("высокий (администратор)", "high (administrator)"),
// with its number.
std::wstring IntegrityNameRussian(DWORD level);
std::wstring IntegrityNameEnglish(DWORD level);

// Says both levels (or that one cannot be read) and, when the game's is above this program's,
// that this is why a run sends nothing, and what to do. True in that case.
bool SayIntegrityLevels(HWND game);
