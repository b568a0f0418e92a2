// Every text the status line shows, in one place for the program, its tests and the run
// command's pilot. Portable C++.
#pragma once

namespace status {

inline constexpr wchar_t kStopped[] = L"Рыбалка остановлена.";  // also the initial text
inline constexpr wchar_t kNoGameWindow[] = L"Не найдено окно игры!";
inline constexpr wchar_t kSearching[] = L"Поиск GUI";
inline constexpr wchar_t kProgressPrefix[] = L"Поиск GUI: ";  // + percentage + "%" + dots
inline constexpr wchar_t kGuiNotFound[] = L"Не найден GUI!";
inline constexpr wchar_t kGuiFound[] = L"GUI найден.";
inline constexpr wchar_t kFishing[] = L"Ловля...";
inline constexpr wchar_t kWorkerFailed[] = L"Не удалось запустить рыбалку!";
// The game runs at a higher integrity level (as administrator): Windows drops our input to it.
inline constexpr wchar_t kGameElevated[] = L"Игра от имени администратора!";
// The run's thread met an error it could not go on from, and ended the run.
inline constexpr wchar_t kRunFailed[] = L"Ошибка: ловля прервана!";
// The stop timer chosen in the tray menu ended the run.
inline constexpr wchar_t kTimeUp[] = L"Время рыбалки вышло.";

// While the worker holds its actions back, by what keeps them from the game.
inline constexpr wchar_t kWaitingForGame[] = L"Ожидание окна игры...";  // not in front
inline constexpr wchar_t kWaitingForPointer[] = L"Курсор не над игрой...";
inline constexpr wchar_t kGameNotResponding[] = L"Игра не отвечает...";
// A probe's point lies outside the game's client area or off the screen: nothing is decided
// on a pixel that cannot be seen.
inline constexpr wchar_t kGuiNotWhole[] = L"GUI виден не целиком...";
// The user holds Shift, Ctrl, Alt or a Windows key: a key under it would be another command.
inline constexpr wchar_t kModifierHeld[] = L"Отпустите Ctrl/Alt/Shift...";
// The game's window is in its menu mode (a lone Alt) or being moved or sized.
inline constexpr wchar_t kGameInMenu[] = L"Игра в меню или в переносе...";
// The user gives input of their own (typing, clicking, moving the pointer): the run pauses
// until it has been quiet for about a second.
inline constexpr wchar_t kUserBusy[] = L"Пауза, пока вы играете...";

}  // namespace status
