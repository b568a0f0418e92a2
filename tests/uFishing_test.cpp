// Tests of the fishing worker's passes on the test thread: actions, key sequences, pauses
// and the Escape stop, timed on the simulated desktop's virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::kEmptyPassMs, sim::kSwitchPassMs, sim::kTapPassMs, sim::kLeftPassMs, sim::kRightPassMs;
using sim::Key;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;

TEST(Worker, EachKindOfPassSleepsItsOwnTimeAndTestsEscapeInItsOwnPlaces) {
  struct Case {
    Pass pass;
    std::uint16_t lastKey;
    std::uint64_t sleeping;
    std::uint64_t reads;
    std::size_t escapeTests;  // at the start, after each wait, and after each click step
  };
  const Case cases[] = {
      {sim::kNoProbe, 0, kEmptyPassMs, 6, 3},    {Pass::LeftClick, 0, kLeftPassMs, 1, 13},
      {Pass::RightClick, 0, kRightPassMs, 2, 6}, {Pass::Key1, 0, kTapPassMs, 3, 3},
      {Pass::KeyQ, 0x45, kSwitchPassMs, 4, 3},   {Pass::KeyE, 0x2D, kSwitchPassMs, 5, 3},
      {Pass::KeyR, 0, kSwitchPassMs, 6, 3},      {Pass::KeyQ, 0x51, kEmptyPassMs, 4, 3},
      {Pass::KeyR, 0x52, kEmptyPassMs, 6, 3},
  };
  // The pass copies its probes' picture once; where no copy can be had it reads each probe
  // live, down to the one that acts.
  for (const bool copies : {true, false}) {
    for (const Case& c : cases) {
      Rig rig;
      if (!copies)
        rig.desktop.RefuseCaptureSessions();
      rig.Show({c.pass});
      rig.state.LastKey = c.lastKey;
      // In the pass's closing sleep, after its last stop test: the pass runs to its end.
      rig.ClearFlagAt(c.sleeping - timing::kWaitMs + 1);
      rig.Run();
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.pass) << " after " << c.lastKey
                                      << (copies ? ", copied" : ", read live"));
      EXPECT_EQ(rig.desktop.Now(), c.sleeping);
      EXPECT_EQ(rig.desktop.Captures(), copies ? 1 : 0);
      EXPECT_EQ(rig.desktop.PixelReads(), copies ? 0u : c.reads);
      EXPECT_EQ(rig.desktop.EscapeQueryTimes().size(), c.escapeTests);
    }
  }
}

TEST(Worker, DoubleClicksAndTheKey1TapAreTimedAndLeaveInsertAsLastKey) {
  Rig rig;
  rig.Show({Pass::LeftClick});
  rig.ShowAt(kLeftPassMs, Pass::RightClick);
  rig.ShowAt(kLeftPassMs + kRightPassMs, Pass::Key1);
  rig.ClearFlagAt(kLeftPassMs + kRightPassMs + timing::kTapHoldMs);
  rig.state.LastKey = 0x51;
  rig.Run();
  std::vector<std::uint32_t> flags = sim::LeftDoubleClick();
  const std::vector<std::uint32_t> right = sim::RightDoubleClick();
  flags.insert(flags.end(), right.begin(), right.end());
  EXPECT_EQ(rig.MouseFlags(), flags);
  std::vector<std::uint64_t> times;
  for (const auto& record : rig.desktop.Mouse())
    times.push_back(record.time);
  std::vector<std::uint64_t> expectedTimes = sim::DoubleClickTimes(0);
  const std::vector<std::uint64_t> rightTimes = sim::DoubleClickTimes(kLeftPassMs);
  expectedTimes.insert(expectedTimes.end(), rightTimes.begin(), rightTimes.end());
  EXPECT_EQ(times, expectedTimes);
  const std::vector<Key> keys = {{0x31, false}, {0x31, true}};
  ASSERT_EQ(rig.Keys(), keys);
  const std::uint64_t tapAt = kLeftPassMs + kRightPassMs;
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{tapAt, tapAt + timing::kTapHoldMs}));
  EXPECT_EQ(rig.desktop.Keys()[0].key.wScan, 0x02);
  EXPECT_EQ(rig.state.LastKey, 0x2D);
  EXPECT_EQ(rig.desktop.Now(), tapAt + kTapPassMs);
}

TEST(Worker, PressesAfterADoubleClickSwitchWithAKeyUpOfTheNewKeyOnly) {
  Rig rig;
  rig.Show({Pass::LeftClick});                    // 0..5700
  const std::uint64_t q = kLeftPassMs;            // 5700
  const std::uint64_t again = q + kSwitchPassMs;  // 6300
  const std::uint64_t e = again + kEmptyPassMs;   // 6800
  const std::uint64_t q2 = e + kSwitchPassMs;     // 7400
  const std::uint64_t end = q2 + kSwitchPassMs;   // 8000
  rig.ShowAt(q, Pass::KeyQ);   // 5700..6300 a switch, 6300..6800 the same key again
  rig.ShowAt(e, Pass::KeyE);   // 6800..7400
  rig.ShowAt(q2, Pass::KeyQ);  // 7400..8000
  rig.ClearFlagAt(end);
  rig.Run();
  // At the end of the run every key left down goes up, in the order they went down.
  const std::vector<Key> expected = {{0x51, true},  {0x51, false}, {0x51, false},
                                     {0x45, true},  {0x45, false}, {0x51, true},
                                     {0x51, false}, {0x45, true},  {0x51, true}};
  EXPECT_EQ(rig.Keys(), expected);
  using timing::kKeySwitchMs;
  const std::vector<std::uint64_t> times = {q + kKeySwitchMs,
                                            q + 2 * kKeySwitchMs,
                                            again,
                                            e + kKeySwitchMs,
                                            e + 2 * kKeySwitchMs,
                                            q2 + kKeySwitchMs,
                                            q2 + 2 * kKeySwitchMs,
                                            end,
                                            end};
  EXPECT_EQ(rig.KeyTimes(), times);
  EXPECT_EQ(rig.state.LastKey, 0x51);
}

// The tap leaves VK_INSERT as LastKey, so Q pressed again after it is a switch again: its
// key-up first, then its key-down.
TEST(Worker, AKey1TapBetweenTwoPressesOfOneKeyMakesTheSecondASwitch) {
  Rig rig;
  const std::uint64_t tap = kSwitchPassMs;       // 600
  const std::uint64_t q2 = tap + kTapPassMs;     // 1200
  const std::uint64_t end = q2 + kSwitchPassMs;  // 1800
  rig.Show({Pass::KeyQ});                        // 0..600 a switch to Q
  rig.ShowAt(tap, Pass::Key1);                   // 600..1200 the tap
  rig.ShowAt(q2, Pass::KeyQ);                    // 1200..1800 Q again
  rig.ClearFlagAt(end);
  rig.Run();
  const std::vector<Key> expected = {{0x51, true}, {0x51, false}, {0x31, false}, {0x31, true},
                                     {0x51, true}, {0x51, false}, {0x51, true}};
  EXPECT_EQ(rig.Keys(), expected);
  using timing::kKeySwitchMs;
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, tap,
                                                        tap + timing::kTapHoldMs, q2 + kKeySwitchMs,
                                                        q2 + 2 * kKeySwitchMs, end}));
  EXPECT_EQ(rig.state.LastKey, 0x51);
}

TEST(Worker, APassActsOnceInProbeOrderAndReadsNoFurther) {
  struct Case {
    const char* name;
    std::initializer_list<Pass> firing;
    std::vector<std::uint32_t> mouse;
    std::vector<Key> keys;
    std::uint64_t reads;
  };
  const Case cases[] = {
      {"left and right", {Pass::LeftClick, Pass::RightClick}, sim::LeftDoubleClick(), {}, 1},
      {"right and key 1", {Pass::RightClick, Pass::Key1}, sim::RightDoubleClick(), {}, 2},
      {"key 1 and Q", {Pass::Key1, Pass::KeyQ}, {}, {{0x31, false}, {0x31, true}}, 3},
      // A pressed key stays down until the run ends.
      {"Q and E", {Pass::KeyQ, Pass::KeyE}, {}, {{0x51, true}, {0x51, false}, {0x51, true}}, 4},
      {"E and R", {Pass::KeyE, Pass::KeyR}, {}, {{0x45, true}, {0x45, false}, {0x45, true}}, 5},
      {"R", {Pass::KeyR}, {}, {{0x52, true}, {0x52, false}, {0x52, true}}, 6},
      {"nothing", {}, {}, {}, 6},
  };
  for (const bool copies : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (copies ? ", copied" : ", read live"));
      Rig rig;
      if (!copies)
        rig.desktop.RefuseCaptureSessions();
      rig.Show(c.firing);
      rig.ClearFlagAt(1);
      rig.Run();
      EXPECT_EQ(rig.MouseFlags(), c.mouse);
      EXPECT_EQ(rig.Keys(), c.keys);
      EXPECT_EQ(rig.desktop.PixelReads(), copies ? 0u : c.reads);
    }
  }
}

TEST(Worker, AProbeOutOfSightDecidesNothingUntilTheWholeInterfaceIsBack) {
  // Each probe in turn lies outside the client area (on the screen), or inside it but past
  // the screen's right edge, while Q asks to be pressed: a click probe would read CLR_INVALID
  // there and fire. No pass reads or sends anything until the probe is back at 1200; the
  // second held pass says why, and the pass at 1500 plays again.
  using sim::kHeldPassMs, timing::kKeySwitchMs;
  constexpr std::uint64_t kPlays = 3 * kHeldPassMs;  // 1500
  struct Way {
    const char* name;
    sim::Rect client;
    std::optional<std::int32_t> x;  // nullopt: the probe's own
    std::optional<std::int32_t> y;
  };
  // The right and bottom edges are the first pixels past the area (a read there gives
  // CLR_INVALID, on which a click probe fires).
  const Way ways[] = {{"outside the client area", {0, 0, 300, 200}, 350, std::nullopt},
                      {"off the screen", {0, 0, 600, 200}, 450, std::nullopt},
                      {"on the client area's right edge", {0, 0, 300, 200}, 300, std::nullopt},
                      {"on the client area's bottom edge", {0, 0, 400, 150}, std::nullopt, 150},
                      {"on the screen's right edge", {0, 0, 600, 200}, 400, std::nullopt},
                      {"on the screen's bottom edge", {0, 0, 400, 300}, std::nullopt, 200}};
  for (const ProbeRow& row : kProbeTable) {
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << row.name << " " << way.name);
      Rig rig;
      rig.PlaceGame(way.client);
      rig.Show({Pass::KeyQ});
      TProbe& probe = rig.state.Probe(row.id);
      const TProbe home = probe;
      probe.X = way.x.value_or(probe.X);
      probe.Y = way.y.value_or(probe.Y);
      rig.desktop.At(2 * kHeldPassMs + 200, [&] { probe = home; });
      rig.ClearFlagAt(kPlays + 1);
      rig.Run();
      EXPECT_TRUE(rig.MouseFlags().empty());
      EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
      EXPECT_EQ(rig.KeyTimes(),
                (std::vector<std::uint64_t>{kPlays + kKeySwitchMs, kPlays + 2 * kKeySwitchMs,
                                            kPlays + kSwitchPassMs}));
      EXPECT_EQ(rig.desktop.Captures(), 1);  // the pass at 1500 alone
      std::vector<std::pair<std::wstring, std::uint64_t>> shown;
      for (const sim::StatusRecord& record : rig.ui.StatusRecords())
        shown.emplace_back(record.text, record.time);
      EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, std::uint64_t>>{
                           {status::kGuiNotWhole, kHeldPassMs}, {status::kFishing, kPlays}}));
    }
  }
}

TEST(Worker, AsksTheVirtualScreenOnceARunAndAgainAfterEachDisplayChange) {
  // Idle passes at 0, 500, ... until the flag clears; a display change counted at `changeAt`
  // (0: none). Every metric the worker asks is one round trip to the display driver.
  const auto metricsAsked = [](std::uint64_t clearAt, std::uint64_t changeAt) {
    Rig rig;
    rig.Show({sim::kNoProbe});
    if (changeAt != 0)
      rig.desktop.At(changeAt, [&] { rig.state.DisplayChanges.fetch_add(1); });
    rig.ClearFlagAt(clearAt);
    rig.Run();
    return rig.desktop.MetricsQueries();
  };
  // The flag cleared in the n-th pass's closing wait.
  const auto inPass = [](std::uint64_t n) { return (n - 1) * kEmptyPassMs + 1; };
  const std::uint64_t threePasses = metricsAsked(inPass(3), 0);
  EXPECT_GT(threePasses, 0u);
  EXPECT_EQ(metricsAsked(inPass(7), 0), threePasses);  // seven passes ask no more than three
  // The pass after the change reads the virtual screen's four metrics again.
  EXPECT_EQ(metricsAsked(inPass(7), 2 * kEmptyPassMs + 200), threePasses + 4);
}

TEST(Worker, ACommandStopEndsTheRunAfterTheWaitItIsInWithEveryKeyReleased) {
  // Q goes down in the first pass (0..600); the second is a left double click (600..800) and
  // its waits, ending at 1300, 1800, ... The stop clears the flag at `stopAt`.
  struct Case {
    std::uint64_t stopAt;
    std::uint64_t end;
    std::size_t mouseEvents;
  };
  using timing::kWaitMs;
  constexpr std::uint64_t kClick = kSwitchPassMs;                    // 600
  constexpr std::uint64_t kWaits = kClick + timing::kDoubleClickMs;  // 800
  const Case cases[] = {
      // in the second wait: ended by the test after it
      {kWaits + 200, kWaits + kWaitMs, 4},
      // inside the double click: it ends, and no wait follows it
      {kClick + 50, kWaits, 4},
      // just after a test: the next one, a whole wait later
      {kWaits + kWaitMs + 1, kWaits + 2 * kWaitMs, 4},
      // in the first pass's closing sleep: the click never goes out
      {kClick - 1, kClick, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    Rig rig;
    rig.Show({Pass::KeyQ});
    rig.ShowAt(kClick, Pass::LeftClick);
    rig.ClearFlagAt(c.stopAt);
    rig.Run();
    EXPECT_EQ(rig.desktop.Now(), c.end);
    EXPECT_LE(c.end - c.stopAt, kWaitMs);
    EXPECT_EQ(rig.MouseFlags().size(), c.mouseEvents);
    EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
    EXPECT_EQ(rig.KeyTimes().back(), c.end);  // Q released as the run ended
    // The command shows the stopped status itself: the worker's end takes no UI step.
    EXPECT_EQ(rig.ui.Synchronized(), 0);
    EXPECT_TRUE(rig.ui.Statuses().empty());
  }
}

TEST(Worker, ClearedFlagBeforeTheFirstPassReadsNothing) {
  Rig rig;
  rig.state.FishingActive = false;
  rig.Run();
  EXPECT_EQ(rig.desktop.PixelReads(), 0u);
  EXPECT_EQ(rig.desktop.Captures(), 0);
  EXPECT_TRUE(rig.desktop.EscapeQueryTimes().empty());
  EXPECT_EQ(rig.desktop.Now(), 0u);
}

TEST(Worker, EscapeAtTheStartOfAPassEndsItBeforeAnyRead) {
  Rig rig;
  rig.desktop.HoldEscape(0, 1);
  rig.Run();
  EXPECT_EQ(rig.desktop.PixelReads(), 0u);
  EXPECT_EQ(rig.desktop.Captures(), 0);
  EXPECT_EQ(rig.ui.Statuses(), std::vector<std::wstring>{status::kStopped});
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.Synchronized(), 1);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_TRUE(rig.ui.Notices().empty());  // the user's own stop
}

// Between two Escape tests the worker sleeps at most a double click and one wait (700 ms),
// whatever the pass.
TEST(Worker, EscapeIsTestedAfterEveryWaitOfEveryKindOfPass) {
  Rig rig;
  rig.Show({Pass::LeftClick});
  const std::uint64_t key1 = kLeftPassMs + kRightPassMs;  // 7900
  const std::uint64_t keyQ = key1 + kTapPassMs;           // 8500
  const std::uint64_t qAgain = keyQ + kSwitchPassMs;      // 9100, no switch
  const std::uint64_t empty = qAgain + kEmptyPassMs;      // 9600
  const std::uint64_t end = empty + kEmptyPassMs;         // 10100
  rig.ShowAt(kLeftPassMs, Pass::RightClick);
  rig.ShowAt(key1, Pass::Key1);
  rig.ShowAt(keyQ, Pass::KeyQ);
  rig.ShowAt(qAgain, Pass::KeyQ);
  rig.ShowAt(empty, sim::kNoProbe);
  rig.ClearFlagAt(end);
  rig.Run();
  const auto times = rig.desktop.EscapeQueryTimes();
  ASSERT_GE(times.size(), 2u);
  std::uint64_t widest = 0;
  for (std::size_t i = 1; i < times.size(); ++i)
    widest = std::max(widest, times[i] - times[i - 1]);
  // A double click and the first wait after it.
  EXPECT_EQ(widest, timing::kDoubleClickMs + timing::kWaitMs);
  EXPECT_EQ(times.back(), end - timing::kWaitMs);  // the last pass began with its test
}

TEST(Worker, EscapeHeldAnywhereInAPassStopsItAtTheNextTest) {
  // The widest gap between two tests: a double click and the first wait after it.
  constexpr std::uint64_t kWidest = timing::kDoubleClickMs + timing::kWaitMs;  // 700
  for (Pass pass : {Pass::LeftClick, Pass::RightClick, Pass::Key1, Pass::KeyQ}) {
    // From anywhere in the longest pass (a left double click's) and a little past it.
    for (std::uint64_t from = 1; from < kLeftPassMs + 300; from += 97) {
      Rig rig;
      rig.Show({pass});
      rig.desktop.HoldEscape(from, from + kWidest + 1);
      rig.Run();
      const auto times = rig.desktop.EscapeQueryTimes();
      ASSERT_FALSE(times.empty());
      EXPECT_LE(times.back(), from + kWidest) << static_cast<int>(pass) << " from " << from;
      EXPECT_FALSE(rig.state.FishingActive);
      EXPECT_EQ(rig.ui.LastStatus(), status::kStopped);
    }
  }
}

TEST(Worker, AnyNonZeroEscapeStateStops) {
  Rig tapped;  // pressed and released between two tests: only the low bit reports it
  tapped.desktop.HoldEscape(100, 200);
  tapped.Run();
  EXPECT_EQ(tapped.desktop.EscapeQueryTimes().back(), kEmptyPassMs);
  EXPECT_EQ(tapped.ui.Synchronized(), 1);
}

TEST(Worker, EscapeDuringTheWaitsAfterALeftClickSkipsTheRest) {
  Rig rig;
  rig.Show({Pass::LeftClick});
  // Held briefly in the third wait after the click (1200..1700), seen by the test at its end.
  constexpr std::uint64_t kThirdWait = timing::kDoubleClickMs + 2 * timing::kWaitMs;  // 1200
  rig.desktop.HoldEscape(kThirdWait + 10, kThirdWait + 20);
  rig.Run();
  EXPECT_EQ(rig.desktop.Now(), kThirdWait + timing::kWaitMs);  // the end of the third wait
  EXPECT_EQ(rig.desktop.Captures(), 1);
}

}  // namespace
