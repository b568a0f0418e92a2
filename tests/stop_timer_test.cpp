// Tests of the stop timer's decisions on a clock: a deadline runs from the start or from a choice
// made during the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/run_record.h"
#include "engine/stop_timer.h"

namespace {

constexpr std::uint64_t kMinute = 60'000;

TEST(StopTimer, ADeadlineRunsFromTheStartOrFromAChoiceMadeDuringTheRun) {
  struct Case {
    const char* name;
    std::optional<std::uint64_t> before;  // chosen before the run, which starts at 1000
    std::uint64_t changedAt;              // 0: not changed during the run
    std::optional<std::uint64_t> changedTo;
    std::optional<std::uint64_t> due;  // when it is due; nullopt never
  };
  const Case cases[] = {
      {"never", std::nullopt, 0, std::nullopt, std::nullopt},
      {"15 minutes", 15 * kMinute, 0, std::nullopt, 1000 + 15 * kMinute},
      {"set during the run", std::nullopt, 5 * kMinute, 15 * kMinute, 20 * kMinute},
      // Counted from the choice, not from the start, which would make it due at once.
      {"shortened after it had run longer", 30 * kMinute, 20 * kMinute, 15 * kMinute, 35 * kMinute},
      {"lengthened", 15 * kMinute, 10 * kMinute, 2 * 60 * kMinute, 130 * kMinute},
      {"switched off", 15 * kMinute, 10 * kMinute, std::nullopt, std::nullopt},
      {"the checked choice chosen again", 15 * kMinute, 10 * kMinute, 15 * kMinute,
       1000 + 15 * kMinute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopTimer timer;
    timer.Choose(c.before, 0);
    EXPECT_FALSE(timer.Due(0)) << "no run is on";
    timer.RunStarted(1000);
    if (c.changedAt != 0)
      timer.Choose(c.changedTo, c.changedAt);
    const std::uint64_t probe = c.due.value_or(10 * 60 * kMinute);
    EXPECT_FALSE(timer.Due(probe - 1));
    EXPECT_EQ(timer.Due(probe), c.due.has_value());
    if (c.due) {
      EXPECT_EQ(timer.Remaining(probe - 1500), 1500u);
      EXPECT_EQ(timer.Remaining(probe + 5), 0u);
    } else {
      EXPECT_EQ(timer.Remaining(probe), std::nullopt);
    }
    timer.RunEnded();
    EXPECT_FALSE(timer.Due(probe + kMinute));
    // The choice is kept for the next run.
    EXPECT_EQ(timer.Choice(), c.changedAt != 0 ? c.changedTo : c.before);
  }
}

}  // namespace
