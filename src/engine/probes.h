// The probes, one row each: where a probe sits relative to the signature hit, which colour it
// expects, when it fires, what the worker then does and the key it sends, and its names. The
// worker, the check program's words, the test rig and the game simulator all read this table.
// Portable C++, engine side of the seam.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/fishing_state.h"
#include "engine/platform.h"
#include "engine/probe_id.h"

enum class ProbeAction {
  LeftDoubleClick,   // then `waits` waits of 500 ms, each followed by an Escape test
  RightDoubleClick,  // likewise
  TapKey,            // the key down and up again; LastKey becomes VK_INSERT
  PressKey,          // the key down (after a key-up of it when LastKey was another key)
};

struct ProbeRow {
  ProbeId id;
  std::int32_t dx;  // from the signature hit; y grows downwards
  std::int32_t dy;
  std::int32_t color;  // 0x00BBGGRR
  bool firesOnMatch;   // true: acts when the colour read equals color; false: when it differs
  ProbeAction action;
  std::uint16_t key = 0;             // the virtual key of a tap or press; 0 for a double click
  int waits = 0;                     // the waits of 500 ms after a double click; 0 for a key
  const char* name = nullptr;        // the variable's name
  const wchar_t* russian = nullptr;  // the action as the check program words it
  const wchar_t* english = nullptr;
};

// In the order one pass tests them, which is the order of ProbeId; the first row that fires is
// the pass's one action.
inline constexpr auto kProbeTable = std::to_array<ProbeRow>({
    {.id = ProbeId::LeftClick,
     .dx = 120,
     .dy = -10,
     .color = 0x555555,
     .firesOnMatch = false,
     .action = ProbeAction::LeftDoubleClick,
     .waits = 10,
     .name = "ProbeLeftClick",
     .russian = L"левый двойной щелчок",
     .english = L"left double click"},
    {.id = ProbeId::RightClick,
     .dx = 160,
     .dy = -10,
     .color = 0x555555,
     .firesOnMatch = false,
     .action = ProbeAction::RightDoubleClick,
     .waits = 3,
     .name = "ProbeRightClick",
     .russian = L"правый двойной щелчок",
     .english = L"right double click"},
    {.id = ProbeId::Key1,
     .dx = 50,
     .dy = -60,
     .color = 0x003D8B,
     .firesOnMatch = false,
     .action = ProbeAction::TapKey,
     .key = 0x31,
     .name = "ProbeKey1",
     .russian = L"клавиша 1",
     .english = L"key 1"},
    {.id = ProbeId::KeyQ,
     .dx = 0,
     .dy = -10,
     .color = 0xC5A064,
     .firesOnMatch = true,
     .action = ProbeAction::PressKey,
     .key = 0x51,
     .name = "ProbeKeyQ",
     .russian = L"клавиша Q",
     .english = L"key Q"},
    {.id = ProbeId::KeyE,
     .dx = 20,
     .dy = -10,
     .color = 0xDF8D4E,
     .firesOnMatch = true,
     .action = ProbeAction::PressKey,
     .key = 0x45,
     .name = "ProbeKeyE",
     .russian = L"клавиша E",
     .english = L"key E"},
    {.id = ProbeId::KeyR,
     .dx = 70,
     .dy = -10,
     .color = 0xFDA561,
     .firesOnMatch = true,
     .action = ProbeAction::PressKey,
     .key = 0x52,
     .name = "ProbeKeyR",
     .russian = L"клавиша R",
     .english = L"key R"},
});

constexpr const ProbeRow& RowOf(ProbeId id) {
  return kProbeTable[IndexOf(id)];
}

namespace probe_table_checks {

template <typename Char>
constexpr bool Same(const Char* a, const Char* b) {
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
template <typename Char>
constexpr bool Given(const Char* text) {
  return text != nullptr && *text != 0;
}

// The checks take the table, so a test can show each of them refusing a bad one.

// Row i is the probe of id i: every id has its row, and a row indexed by its id is that probe.
template <std::size_t N>
constexpr bool RowsFollowTheIds(const std::array<ProbeRow, N>& table) {
  if (N != kProbeCount)
    return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].id != ProbeAt(i))
      return false;
  }
  return true;
}
// Every row has its name and both words, none shared with another row.
template <std::size_t N>
constexpr bool RowsHaveTheirOwnWords(const std::array<ProbeRow, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    const ProbeRow& row = table[i];
    if (!Given(row.name) || !Given(row.russian) || !Given(row.english))
      return false;
    for (std::size_t j = 0; j < i; ++j) {
      const ProbeRow& other = table[j];
      if (Same(row.name, other.name) || Same(row.russian, other.russian) ||
          Same(row.english, other.english))
        return false;
    }
  }
  return true;
}

}  // namespace probe_table_checks

static_assert(kProbeTable.size() == kProbeCount, "one row for every ProbeId, no more");
static_assert(probe_table_checks::RowsFollowTheIds(kProbeTable),
              "row i of the probe table must be the probe ProbeAt(i)");
static_assert(probe_table_checks::RowsHaveTheirOwnWords(kProbeTable),
              "every probe row needs a name and the check program's russian and english words, "
              "each its own");

constexpr bool IsDoubleClick(ProbeAction action) {
  return action == ProbeAction::LeftDoubleClick || action == ProbeAction::RightDoubleClick;
}

// The distinct keys the table sends; each may be down at once at the program's exit.
constexpr std::size_t ProbeKeyCount() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < kProbeTable.size(); ++i) {
    bool seen = kProbeTable[i].key == 0;
    for (std::size_t j = 0; j < i; ++j)
      seen = seen || kProbeTable[j].key == kProbeTable[i].key;
    count += seen ? 0 : 1;
  }
  return count;
}
static_assert(ProbeKeyCount() <= InputGate::kKeyCapacity,
              "the input gate must be able to hold every probe's key down at once");

template <std::size_t N>
constexpr bool ProbeRowsAreWhole(const std::array<ProbeRow, N>& table) {
  for (const ProbeRow& row : table) {
    const bool click = IsDoubleClick(row.action);
    if (click != (row.key == 0) || (!click && row.waits != 0))
      return false;
  }
  return true;
}
static_assert(ProbeRowsAreWhole(kProbeTable),
              "a double click sends no key, a key action has no waits");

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
