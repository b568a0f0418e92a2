// A probe table with one fault, chosen by BAD_TABLE, checked by the table's own checks: each
// build must fail with that check's message (the `probe_table_refuses_*` tests), so a weakened
// check is seen. Compiled only by those tests, never linked.
#include <cstddef>

#include "engine/probes.h"

namespace {

using namespace probe_table_checks;

constexpr auto Changed(auto change) {
  auto table = kProbeTable;
  change(table);
  return table;
}

#if BAD_TABLE == 1  // two rows out of the ids' order
constexpr auto kBad = Changed([](auto& t) { std::swap(t[0], t[1]); });
#elif BAD_TABLE == 2  // an id without its row
constexpr auto kBad = [] {
  std::array<ProbeRow, kProbeCount - 1> table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = kProbeTable[i];
  return table;
}();
#elif BAD_TABLE == 3  // a row without the check program's English word
constexpr auto kBad = Changed([](auto& t) { t[2].english = nullptr; });
#elif BAD_TABLE == 4  // a name another row has
constexpr auto kBad = Changed([](auto& t) { t[3].name = t[1].name; });
#elif BAD_TABLE == 5  // a double click that sends a key
constexpr auto kBad = Changed([](auto& t) {
  for (ProbeRow& row : t) {
    if (IsDoubleClick(row.action)) {
      row.key = 0x51;
      break;
    }
  }
});
#elif BAD_TABLE == 6  // a key action with waits
constexpr auto kBad = Changed([](auto& t) {
  for (ProbeRow& row : t) {
    if (!IsDoubleClick(row.action)) {
      row.waits = 1;
      break;
    }
  }
});
#endif

static_assert(RowsFollowTheIds(kBad), "refused: rows follow the ids");
static_assert(RowsHaveTheirOwnWords(kBad), "refused: rows have their own words");
static_assert(ProbeRowsAreWhole(kBad), "refused: rows are whole");

}  // namespace
