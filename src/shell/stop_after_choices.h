// The stop timer's submenu "Остановить через": its choices, with their command ids, in order.
// Shell side; the tray menu is built from it, and a test reads each choice back as the run's
// stop time.
#pragma once

#include <windows.h>

#include <iterator>

struct StopAfterChoice {
  UINT id;
  const wchar_t* caption;
  int minutes;  // 0: never
};
inline constexpr StopAfterChoice kStopAfterChoices[] = {
    {10, L"15 минут", 15}, {11, L"30 минут", 30},        {12, L"1 час", 60},
    {13, L"2 часа", 120},  {14, L"не останавливать", 0},
};
// "не останавливать".
inline constexpr UINT kStopAfterAtStart = kStopAfterChoices[std::size(kStopAfterChoices) - 1].id;
