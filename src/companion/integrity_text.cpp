// The integrity finding of the check program. Windows-only.
#include "companion/integrity_text.h"

#include <cwchar>

#include "companion/console_text.h"
#include "win32util/integrity_level.h"

namespace {

// Reads the integrity level of the game's process and of this one, and reports both in Russian and
// English. SayIntegrityLevels goes from the window to its process id, ReadLevel turns each id into
// a Read, and the text helpers format that through the band table. A level that cannot be read
// travels on as a Read with known false, so the first finding is still printed.
struct LevelName {
  DWORD from;  // the lowest relative id of the band
  const wchar_t* russian;
  const wchar_t* english;
};

// SECURITY_MANDATORY_*_RID bands; a level between two takes the lower one's name.
constexpr LevelName kLevels[] = {
    {0x0000, L"недоверенный", L"untrusted"},
    {0x1000, L"низкий", L"low"},
    {0x2000, L"средний (обычный пользователь)", L"medium (an ordinary user)"},
    {0x3000, L"высокий (администратор)", L"high (administrator)"},
    {0x4000, L"системный", L"system"},
};

// Relies on kLevels rising: the last band that starts at or below the level wins. 0x2100 passes
// 0x0000, 0x1000 and 0x2000 but not 0x3000, so it is named medium. The first band starts at 0, so
// there is always a match.
const LevelName& NameOf(DWORD level) {
  const LevelName* found = &kLevels[0];
  for (const LevelName& name : kLevels) {
    if (level >= name.from)
      found = &name;
  }
  return *found;
}

// Sixteen characters hold even a full eight-digit level: 13 characters and the terminator.
std::wstring WithNumber(const wchar_t* name, DWORD level) {
  wchar_t number[16];
  std::swprintf(number, 16, L" (0x%04lX)", static_cast<unsigned long>(level));
  return name + std::wstring(number);
}

// A level as read: known is false where it could not be.
struct Read {
  bool known = false;
  DWORD level = 0;
};

Read ReadLevel(DWORD processId) {
  // Id 0 means no process was found for the window, so it counts as unreadable without a query.
  const std::optional<DWORD> level =
      processId != 0 ? win32util::ProcessIntegrityLevel(processId) : std::nullopt;
  return level ? Read{true, *level} : Read{};
}

std::wstring Russian(const Read& read) {
  return read.known ? IntegrityNameRussian(read.level) : L"не читается";
}
std::wstring English(const Read& read) {
  return read.known ? IntegrityNameEnglish(read.level) : L"cannot be read";
}

}  // namespace

std::wstring IntegrityNameRussian(DWORD level) {
  return WithNumber(NameOf(level).russian, level);
}

std::wstring IntegrityNameEnglish(DWORD level) {
  return WithNumber(NameOf(level).english, level);
}

bool SayIntegrityLevels(HWND game) {
  // Stays 0 if the window has closed meanwhile, which ReadLevel takes as unreadable.
  DWORD gameProcess = 0;
  ::GetWindowThreadProcessId(game, &gameProcess);
  const Read gameLevel = ReadLevel(gameProcess);
  const Read ownLevel = ReadLevel(::GetCurrentProcessId());
  SayFinding(L"Уровень целостности игры: " + Russian(gameLevel) + L"; этой проверки: " +
                 Russian(ownLevel) + L".",
             L"Integrity level of the game: " + English(gameLevel) + L"; of this check: " +
                 English(ownLevel) + L".");
  // Equal levels do not block input, so only a strictly higher game level goes on, such as 0x3000
  // against 0x2000. False therefore also covers a level that could not be read.
  if (!gameLevel.known || !ownLevel.known || gameLevel.level <= ownLevel.level)
    return false;
  SayFinding(
      L"Игра запущена с более высоким уровнем (от администратора): Windows молча отбрасывает "
      L"клики и клавиши программ ниже уровнем, и quillfen_fisher скажет «Игра запущена от "
      L"админа!». Запустите quillfen_fisher от имени администратора.",
      L"The game runs at a higher level (as administrator): Windows silently drops the clicks "
      L"and keys of programs below it, and quillfen_fisher says so at the start. Run "
      L"quillfen_fisher as administrator.");
  return true;
}
