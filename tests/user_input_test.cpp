// Tests of the watch over the user's own input: a run holds it from its start to its end,
// however it ends, and nothing is watched between runs, so input given then does not hold the
// next run.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/uFishing.h"
#include "engine/user_input.h"
#include "support/worker_rig.h"

namespace {

using sim::Pass;
using sim::Rig;
using WatchEvents = std::vector<std::pair<bool, std::uint64_t>>;

TEST(UserInputWatch, IsHeldFromTheRunsStartToItsEndHoweverItEnds) {
  // Key 1 passes, 600 ms each, from 0.
  struct Case {
    const char* name;
    std::function<void(Rig&)> end;
  };
  const Case cases[] = {
      {"the command's stop", [](Rig& rig) { rig.ClearFlagAt(1300); }},
      {"Escape", [](Rig& rig) { rig.desktop.HoldEscape(1300, 1400); }},
      {"the game closed",
       [](Rig& rig) { rig.desktop.At(1300, [&] { rig.desktop.CloseGameWindow(); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.Show({Pass::Key1});
    c.end(rig);
    rig.Run();
    const WatchEvents events = rig.desktop.UserInputWatchEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(true, std::uint64_t{0}));
    EXPECT_FALSE(events[1].first);
    const std::vector<std::uint64_t> downs = rig.KeyDownTimes();
    ASSERT_FALSE(downs.empty());
    EXPECT_GE(events[1].second, downs.back());
    EXPECT_GE(events[1].second, 1300u);
    EXPECT_FALSE(rig.desktop.WatchingUserInput());
  }
}

TEST(UserInputWatch, InputBetweenTwoRunsDoesNotHoldTheNextRun) {
  // The user's input at 1000 holds the run then; given again between the runs (the hotkey's
  // press, say), it is nobody's to watch, and the next run's first key goes at once.
  Rig rig;
  rig.Show({Pass::Key1});
  rig.desktop.At(1000, [&] { rig.desktop.GiveUserInput(); });
  rig.ClearFlagAt(1300);
  rig.Run();
  EXPECT_EQ(rig.KeyDownTimes(), (std::vector<std::uint64_t>{0, 600}));

  const std::uint64_t ended = rig.desktop.GetTickCount64();
  rig.desktop.GiveUserInput();
  rig.desktop.Sleep(300);
  rig.state.FishingActive = true;
  rig.ClearFlagAt(ended + 300 + 1);
  rig.Run();
  const std::vector<std::uint64_t> downs = rig.KeyDownTimes();
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_EQ(downs[2], ended + 300);
}

}  // namespace
