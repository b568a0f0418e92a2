// Tests of the fishing command on the test thread: each outcome of an invocation, the
// progress texts, a click nested in a start, and a worker that cannot be started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/run_timing.h"
#include "engine/status_texts.h"
#include "support/command_rig.h"
#include "support/fake_ui.h"
#include "support/pass_times.h"
#include "support/sim_desktop.h"

namespace {

using sim::CommandRig;
using sim::SimDesktop;
using Texts = std::vector<std::wstring>;

using sim::kStartWaitsMs;  // 1600

// The statuses of a start on the rig's 60 x 25 screen with the signature on row 22.
const Texts kSuccessfulStart = {status::kSearching,  L"Поиск GUI: 0%.",    L"Поиск GUI: 0%.",
                                L"Поиск GUI: 40%..", L"Поиск GUI: 80%...", status::kGuiFound,
                                status::kFishing};

TEST(FishingCommand, StartsARunWhenTheSignatureIsFound) {
  CommandRig rig;
  rig.PlantSignature(3, 22);
  rig.command.Invoke();
  EXPECT_EQ(rig.ui.Statuses(), kSuccessfulStart);
  EXPECT_TRUE(rig.state.FishingActive);
  EXPECT_EQ(rig.starts, 1);
  EXPECT_TRUE(rig.activeAtStart);  // the worker's first test finds the flag set
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{1});
  EXPECT_EQ(rig.state.GameWnd, SimDesktop::kGameWindow);
  EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).X, 3);
  EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).Y, 12);
  EXPECT_EQ(rig.state.Probe(ProbeId::Key1).Y, -38);
  EXPECT_EQ(rig.ui.Pumps(), 7);
}

TEST(FishingCommand, BringsTheGameWindowToTheFrontThenKeepsItsOwnWindowsOnTop) {
  CommandRig rig;
  rig.desktop.HoldEscape(50, 60);  // ends the start at row 0, before any pixel is read
  rig.command.Invoke();

  const auto foregrounds = rig.desktop.Foregrounds();
  ASSERT_EQ(foregrounds.size(), 1u);
  EXPECT_EQ(foregrounds[0].window, SimDesktop::kGameWindow);
  EXPECT_EQ(foregrounds[0].time, 0u);
  const auto messages = rig.desktop.Messages();
  ASSERT_EQ(messages.size(), 3u);
  const std::uint32_t order[] = {win::kWmActivate, win::kWmEnable, win::kWmSetFocus};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(messages[i].window, SimDesktop::kGameWindow);
    EXPECT_EQ(messages[i].message, order[i]);
    EXPECT_EQ(messages[i].wParam, 1u);
    EXPECT_EQ(messages[i].lParam, 0);
    EXPECT_EQ(messages[i].time, timing::kAfterForegroundMs);
    EXPECT_EQ(messages[i].flags, win::kSmtoAbortIfHung);
    EXPECT_EQ(messages[i].timeoutMs, timing::kActivationTimeoutMs);
  }
  // Our windows are put back on top once the game has had its activation and the wait,
  // before the scan's first status and before it reads anything.
  const auto kept = rig.ui.KeptOnTop();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].time, kStartWaitsMs);
  EXPECT_EQ(kept[0].messagesSent, 3u);
  EXPECT_EQ(kept[0].statusesSet, 1u);
  EXPECT_EQ(kept[0].pixelReads, 0u);
  EXPECT_EQ(kept[0].captures, 0);

  EXPECT_EQ(rig.ui.Statuses(), (Texts{status::kSearching, L"Поиск GUI: 0%.", status::kStopped}));
  const auto records = rig.ui.StatusRecords();
  EXPECT_EQ(records[0].time, 0u);
  EXPECT_EQ(records[1].time, kStartWaitsMs);
  EXPECT_EQ(rig.desktop.PixelReads(), 0u);
  EXPECT_EQ(rig.desktop.Captures(), 0);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.starts, 0);
}

// A game that no longer answers costs each activation message its timeout, and the start
// goes on to its scan.
TEST(FishingCommand, AHungGameDelaysTheStartByTheMessageTimeoutsOnly) {
  CommandRig rig;
  rig.PlantSignature(3, 22);
  rig.desktop.SetGameHung(true);
  rig.command.Invoke();
  EXPECT_EQ(rig.ui.Statuses(), kSuccessfulStart);
  EXPECT_EQ(rig.starts, 1);
  std::vector<std::uint64_t> sent;
  for (const auto& message : rig.desktop.Messages())
    sent.push_back(message.time);
  using timing::kActivationTimeoutMs, timing::kAfterForegroundMs;
  EXPECT_EQ(sent, (std::vector<std::uint64_t>{kAfterForegroundMs,
                                              kAfterForegroundMs + kActivationTimeoutMs,
                                              kAfterForegroundMs + 2 * kActivationTimeoutMs}));
  EXPECT_EQ(rig.ui.StatusRecords()[1].time, kStartWaitsMs + 3 * kActivationTimeoutMs);
}

// Only an Escape held at the click or pressed after it stops the start: the shared
// "pressed since" bit is cleared first.
TEST(FishingCommand, AnEscapeTappedBeforeTheClickDoesNotStopTheStart) {
  struct Case {
    const char* name;
    std::uint64_t from, until;  // the click comes at 3000
    bool stops;
  };
  const Case cases[] = {
      {"tapped before", 1000, 1100, false},
      {"held from before the click into the scan", 1000, 5000, true},
      {"tapped after", 3020, 3030, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    rig.desktop.HoldEscape(c.from, c.until);
    rig.desktop.Sleep(3000);
    rig.command.Invoke();
    EXPECT_EQ(rig.desktop.EscapeQueryTimes().front(), 3000u);
    EXPECT_EQ(rig.starts, c.stops ? 0 : 1);
    EXPECT_EQ(rig.ui.LastStatus(), c.stops ? status::kStopped : status::kFishing);
  }

  CommandRig noGame;  // the latch is cleared before the game window is looked for
  noGame.desktop.CloseGameWindow();
  noGame.command.Invoke();
  EXPECT_EQ(noGame.desktop.EscapeQueryTimes().size(), 1u);
}

TEST(FishingCommand, StopsARunningRunOnlyAfterItsStopWait) {
  CommandRig rig;
  rig.state.FishingActive = true;
  bool activeDuringWait = true;
  rig.desktop.At(1, [&] { activeDuringWait = rig.state.FishingActive; });
  rig.command.Invoke();
  EXPECT_FALSE(activeDuringWait);
  EXPECT_EQ(rig.ui.Statuses(), Texts{status::kStopped});
  EXPECT_EQ(rig.ui.StatusRecords()[0].time, timing::kStopWaitMs);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_EQ(rig.desktop.FindWindowCalls(), 0);
  EXPECT_EQ(rig.ui.Pumps(), 0);
  EXPECT_TRUE(rig.ui.KeptOnTop().empty());
}

TEST(FishingCommand, WithoutAGameWindowReportsAtOnceAndClearsGameWnd) {
  for (bool otherTitle : {false, true}) {
    CommandRig rig;
    if (otherTitle) {
      rig.desktop.OpenGameWindow(L"GameClient2", {0, 0, 60, 25});
    } else {
      rig.desktop.CloseGameWindow();
    }
    rig.state.GameWnd = 0x999;
    rig.command.Invoke();
    EXPECT_EQ(rig.ui.Statuses(), Texts{status::kNoGameWindow});
    EXPECT_EQ(rig.state.GameWnd, 0u);
    EXPECT_EQ(rig.desktop.Now(), 0u);
    EXPECT_TRUE(rig.desktop.Foregrounds().empty());
    EXPECT_TRUE(rig.desktop.Messages().empty());
    EXPECT_TRUE(rig.ui.KeptOnTop().empty());
    EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  }
}

TEST(FishingCommand, ReportsNoHitAfterTheWholeScreen) {
  CommandRig rig;
  rig.command.Invoke();
  EXPECT_EQ(rig.ui.Statuses(),
            (Texts{status::kSearching, L"Поиск GUI: 0%.", L"Поиск GUI: 0%.", L"Поиск GUI: 40%..",
                   L"Поиск GUI: 80%...", status::kGuiNotFound}));
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_EQ(rig.starts, 0);
}

TEST(FishingCommand, EscapeAfterTheLastStatusStartsNoWorker) {
  CommandRig rig;
  rig.PlantSignature(3, 22);
  rig.ui.OnPump([&](int) {
    if (rig.ui.LastStatus() == status::kFishing)
      rig.desktop.HoldEscape(rig.desktop.Now(), rig.desktop.Now() + 1);
  });
  rig.command.Invoke();
  Texts expected = kSuccessfulStart;
  expected.push_back(status::kStopped);
  EXPECT_EQ(rig.ui.Statuses(), expected);
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.starts, 0);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).Y, 12);  // the probes keep their new values
}

TEST(FishingCommand, AWorkerThatCannotStartLeavesNoRunClaimed) {
  CommandRig rig;
  rig.PlantSignature(3, 22);
  rig.startSucceeds = false;
  rig.command.Invoke();
  EXPECT_EQ(rig.starts, 1);
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.LastStatus(), status::kWorkerFailed);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
}

TEST(FishingCommand, ProgressPercentagesAndDotsFollowTheScreenHeight) {
  struct Report {
    std::size_t number;  // counted from 1
    std::wstring text;
  };
  struct Case {
    std::int32_t height;
    std::vector<Report> reports;
  };
  const Case cases[] = {
      {1080,
       {{1, L"Поиск GUI: 0%."},
        {2, L"Поиск GUI: 1%.."},
        {3, L"Поиск GUI: 2%..."},
        {4, L"Поиск GUI: 3%."},
        {108, L"Поиск GUI: 99%..."}}},
      {800, {{3, L"Поиск GUI: 2%..."}, {7, L"Поиск GUI: 8%."}, {11, L"Поиск GUI: 12%.."}}},
      {1024, {{103, L"Поиск GUI: 100%."}}},
  };
  for (const Case& c : cases) {
    CommandRig rig(10, c.height);
    for (int invocation = 0; invocation < 2; ++invocation) {  // each starts again from one dot
      rig.command.Invoke();
      const Texts statuses = rig.ui.Statuses();
      const std::size_t reports = static_cast<std::size_t>((c.height + 9) / 10);
      const std::size_t first = invocation * (reports + 3) + 2;
      ASSERT_EQ(statuses.size(), (invocation + 1) * (reports + 3));
      for (const Report& r : c.reports) {
        EXPECT_EQ(statuses[first + r.number - 1], r.text) << c.height << " #" << r.number;
      }
    }
  }
}

// A click dispatched by one of the start's pumps only asks it to stop: the start ends at its
// next Escape test, as if Escape had been held, and never runs a second search.
TEST(FishingCommand, AClickNestedInAStartStopsItAtTheNextTest) {
  for (int pump = 1; pump <= 7; ++pump) {
    SCOPED_TRACE(pump);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    rig.ui.OnPump([&](int number) {
      if (number == pump)
        rig.command.Invoke();
    });
    rig.command.Invoke();
    // Pumps 1 and 2 precede the row-0 test; pumps 3..5 are the reports of rows 0, 10 and 20,
    // each followed by the next row's test; 6 and 7 precede the last test.
    const std::size_t shown = pump <= 2 ? 2 : pump <= 5 ? pump : 7;
    Texts expected(kSuccessfulStart.begin(), kSuccessfulStart.begin() + shown);
    expected.push_back(status::kStopped);
    EXPECT_EQ(rig.ui.Statuses(), expected);
    EXPECT_EQ(rig.desktop.FindWindowCalls(), 1);
    EXPECT_EQ(rig.desktop.Now(), kStartWaitsMs);  // the nested click waits for nothing
    EXPECT_EQ(rig.starts, 0);
    EXPECT_FALSE(rig.state.FishingActive);
    EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});

    rig.ui.OnPump(nullptr);  // the next click starts normally again
    rig.command.Invoke();
    EXPECT_EQ(rig.starts, 1);
    EXPECT_EQ(rig.ui.LastStatus(), status::kFishing);
  }
}

TEST(FishingCommand, TakesTheGameWindowInFrontOfTwoElseTheFirstFound) {
  constexpr WindowHandle kSecondGame = 0x4040;
  constexpr WindowHandle kItsPopup = 0x4050;
  constexpr WindowHandle kOther = 0x4060;
  struct Case {
    const char* name;
    WindowHandle front;
    const wchar_t* otherTitle;  // of kOther
    WindowHandle fished;
  };
  const Case cases[] = {
      {"the second game in front", kSecondGame, L"", kSecondGame},
      {"a popup of the second game in front", kItsPopup, L"", kSecondGame},
      {"the first game in front", SimDesktop::kGameWindow, L"", SimDesktop::kGameWindow},
      {"another program in front", kOther, L"Notepad", SimDesktop::kGameWindow},
      {"a longer title in front", kOther, L"GameClient2", SimDesktop::kGameWindow},
      {"nothing in front", 0, L"", SimDesktop::kGameWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    rig.desktop.AddWindow(kSecondGame, {0, 0, 30, 20});
    rig.desktop.SetWindowTitle(kSecondGame, L"GameClient");
    rig.desktop.AddWindow(kItsPopup, {5, 5, 10, 10}, 0, kSecondGame);
    rig.desktop.AddWindow(kOther, {0, 0, 10, 10});
    rig.desktop.SetWindowTitle(kOther, c.otherTitle);
    rig.desktop.GiveForegroundTo(c.front);
    rig.command.Invoke();
    EXPECT_EQ(rig.state.GameWnd, c.fished);
    ASSERT_FALSE(rig.desktop.Foregrounds().empty());
    EXPECT_EQ(rig.desktop.Foregrounds()[0].window, c.fished);  // the one brought in front
  }
}

TEST(FishingCommand, RestoresAMinimisedGameBeforeBringingItInFrontAndFishesIt) {
  for (const bool minimised : {true, false}) {
    SCOPED_TRACE(minimised);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    rig.desktop.MinimiseGameWindow(minimised);
    bool restoredBeforeFront = false;
    rig.desktop.At(1,
                   [&] { restoredBeforeFront = !rig.desktop.IsIconic(SimDesktop::kGameWindow); });
    rig.command.Invoke();
    using Calls = std::vector<std::pair<WindowHandle, int>>;
    const Calls restore = {{SimDesktop::kGameWindow, win::kSwRestore}};
    EXPECT_EQ(rig.desktop.ShowWindowCalls(), minimised ? restore : Calls{});
    EXPECT_TRUE(restoredBeforeFront);  // by the first wait after the foreground
    EXPECT_EQ(rig.ui.Statuses(), kSuccessfulStart);
    EXPECT_EQ(rig.starts, 1);
  }
}

}  // namespace
