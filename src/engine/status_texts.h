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

}  // namespace status
