// The six probes, one row each: where a probe sits relative to the signature hit, which colour
// it expects, when it fires, what the worker then does and the key it sends, and its names.
// The worker, the input gate's capacity, the check program's words, the test rig and the game
// simulator all read this table. Portable C++, engine side of the seam.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/fishing_state.h"
#include "engine/platform.h"

enum class ProbeAction {
  LeftDoubleClick,   // then `waits` waits of 500 ms, each followed by an Escape test
  RightDoubleClick,  // likewise
  TapKey,            // the key down and up again; LastKey becomes VK_INSERT
  PressKey,          // the key down (after a key-up of it when LastKey was another key)
};

struct ProbeRow {
  TProbe FishingState::*probe;
  std::int32_t dx;  // from the signature hit; y grows downwards
  std::int32_t dy;
  std::int32_t color;  // 0x00BBGGRR
  bool firesOnMatch;   // true: acts when the colour read equals color; false: when it differs
  ProbeAction action;
  std::uint16_t key;       // the virtual key of a tap or press; 0 for a double click
  int waits;               // the waits of 500 ms after a double click; 0 for a key
  const char* name;        // the variable's name
  const wchar_t* russian;  // the action as the check program words it
  const wchar_t* english;
};

// In the order one pass tests them; the first row that fires is the pass's one action. The
// size follows the rows.
inline constexpr auto kProbeTable = std::to_array<ProbeRow>({
    {&FishingState::ProbeLeftClick, 120, -10, 0x555555, false, ProbeAction::LeftDoubleClick, 0, 10,
     "ProbeLeftClick", L"левый двойной щелчок", L"left double click"},
    {&FishingState::ProbeRightClick, 160, -10, 0x555555, false, ProbeAction::RightDoubleClick, 0, 3,
     "ProbeRightClick", L"правый двойной щелчок", L"right double click"},
    {&FishingState::ProbeKey1, 50, -60, 0x003D8B, false, ProbeAction::TapKey, 0x31, 0, "ProbeKey1",
     L"клавиша 1", L"key 1"},
    {&FishingState::ProbeKeyQ, 0, -10, 0xC5A064, true, ProbeAction::PressKey, 0x51, 0, "ProbeKeyQ",
     L"клавиша Q", L"key Q"},
    {&FishingState::ProbeKeyE, 20, -10, 0xDF8D4E, true, ProbeAction::PressKey, 0x45, 0, "ProbeKeyE",
     L"клавиша E", L"key E"},
    {&FishingState::ProbeKeyR, 70, -10, 0xFDA561, true, ProbeAction::PressKey, 0x52, 0, "ProbeKeyR",
     L"клавиша R", L"key R"},
});

inline constexpr std::size_t kProbeCount = kProbeTable.size();

constexpr bool IsDoubleClick(ProbeAction action) {
  return action == ProbeAction::LeftDoubleClick || action == ProbeAction::RightDoubleClick;
}

// The distinct keys the table sends; each may be down at once at the program's exit.
constexpr std::size_t ProbeKeyCount() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    bool seen = kProbeTable[i].key == 0;
    for (std::size_t j = 0; j < i; ++j)
      seen = seen || kProbeTable[j].key == kProbeTable[i].key;
    count += seen ? 0 : 1;
  }
  return count;
}
static_assert(ProbeKeyCount() <= InputGate::kKeyCapacity,
              "the input gate must be able to hold every probe's key down at once");

constexpr bool ProbeRowsAreWhole() {
  for (const ProbeRow& row : kProbeTable) {
    const bool click = IsDoubleClick(row.action);
    if (click != (row.key == 0) || (!click && row.waits != 0))
      return false;
  }
  return true;
}
static_assert(ProbeRowsAreWhole(), "a double click sends no key, a key action has no waits");

// Fills every probe from the signature hit (x, y); positions are stored unclamped.
void FillProbes(FishingState& state, std::int32_t x, std::int32_t y);

// The expected colour is signed and the read one unsigned, so a negative Color matches
// nothing and CLR_INVALID never matches.
constexpr bool ProbeMatches(const TProbe& probe, ColorRef read) {
  return static_cast<std::int64_t>(probe.Color) == static_cast<std::int64_t>(read);
}

constexpr bool RowFires(const ProbeRow& row, const TProbe& probe, ColorRef read) {
  return ProbeMatches(probe, read) == row.firesOnMatch;
}
