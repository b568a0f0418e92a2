// The run's pauses and waits, in one place: the worker's (a pass, a click, a key, the game's
// answer) and the fishing command's (a start's waits for the game, a stop's wait). The waits
// after each double click are its probe's row in engine/probes.h. Portable C++; milliseconds.
// tests/run_timing_test.cpp pins the totals the game relies on.
#pragma once

#include <chrono>
#include <cstdint>

namespace timing {

// The worker.

// A mouse button held down, each of a double click's two presses.
inline constexpr std::uint32_t kButtonHoldMs = 50;
// Between a double click's two presses.
inline constexpr std::uint32_t kBetweenClicksMs = 100;
// A key held down when it is tapped.
inline constexpr std::uint32_t kTapHoldMs = 100;
// Before and after the key-up sent ahead of a key other than the last one pressed.
inline constexpr std::uint32_t kKeySwitchMs = 50;
// One wait after a double click (the probe table gives how many), and every pass's end.
inline constexpr std::uint32_t kWaitMs = 500;
// How long a game may take to answer WM_NULL before the action is withheld. It answers in well
// under a millisecond while it reads its messages; the input sent to one that does not would
// queue and run all at once when it wakes.
inline constexpr std::uint32_t kAnswerTimeoutMs = 100;
// Searches of a resized client area that find no interface before the run ends, one a pass:
// the first and six more, 500 ms apart, about 3 s for the resize to settle.
inline constexpr int kResizeSearches = 7;
// How long the program's exit waits for an input action to end (a double click is 200 ms).
inline constexpr std::chrono::milliseconds kExitGrace{250};

// The fishing command.

// A stop's wait, with FishingActive clear, before it reports idle: the worker ends at the end of
// its pass.
inline constexpr std::uint32_t kStopWaitMs = 1500;
// A start's wait for the game to come in front after SetForegroundWindow.
inline constexpr std::uint32_t kAfterForegroundMs = 100;
// After the activation messages, for the game to redraw itself before the scan reads its pixels.
inline constexpr std::uint32_t kAfterActivationMs = 1500;
// Each activation message waits at most this long for a game that does not answer; the
// scan needs only pixels, so the start goes on without the answer.
inline constexpr std::uint32_t kActivationTimeoutMs = 300;
// Between two looks at a finishing worker; short, so the window stays responsive.
inline constexpr std::uint32_t kWorkerPollMs = 10;

// Totals the tests pin: a double click's own time, before its row's waits.
inline constexpr std::uint32_t kDoubleClickMs = kButtonHoldMs + kBetweenClicksMs + kButtonHoldMs;

}  // namespace timing
