// The words the tray uses for a run: its tip (the program, the run so far or its summary, the
// hotkey) and the balloon of a run that ended by itself. Portable C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/run_record.h"

// NOTIFYICONDATAW's szTip holds 128 wide characters with the closing zero.
inline constexpr std::size_t kTrayTipLimit = 127;

// "0:05", "12:34", "1:02:03": minutes and seconds, hours once there are any.
std::wstring DurationText(std::uint64_t ms);

// "Ловля: 12:34, действий: 57" while a run is on, "Итог: ..." once it has ended; empty before
// the first run.
std::wstring RunLine(const RunFacts& facts);

// The tip, one line each: title; the run line; the time left (a run with a stop timer) or how
// the run ended; the hotkey (its name, or that none could be had: hotkeyName nullptr). At most
// kTrayTipLimit characters.
std::wstring TrayTipText(std::wstring_view title, const RunFacts& facts, const wchar_t* hotkeyName);

// The balloon's text for a run that ended by itself: the status text and the run line.
std::wstring RunEndedText(std::wstring_view endText, const RunFacts& facts);
