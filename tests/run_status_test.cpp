// Tests of what the user is shown about a run: every end sets the idle tray picture and only an
// end by itself is noticed, the waiting text while input is withheld, a hung game, a game at a
// higher integrity level, and the double click's pointer move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/absolute_move.h"
#include "engine/foreground_loan.h"
#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/bounded_wait.h"
#include "support/command_rig.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::CommandRig;
using sim::Key;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using Texts = std::vector<std::wstring>;

constexpr WindowHandle kOther = 0x4040;  // another program's window

std::vector<std::wstring> NoticeTexts(const sim::FakeUi& ui) {
  std::vector<std::wstring> texts;
  for (const sim::StatusRecord& notice : ui.Notices())
    texts.push_back(notice.text);
  return texts;
}

TEST(RunEnds, EveryEndShowsTheIdlePictureAndOnlyAnEndByItselfIsNoticed) {
  struct End {
    const char* name;
    // Runs a rig to the end and hands back its UI and state.
    std::function<void(const std::function<void(sim::FakeUi&, FishingState&)>&)> run;
    const wchar_t* status;
    bool byItself;
  };
  auto worker = [](std::function<void(Rig&)> setUp) {
    return [setUp](const std::function<void(sim::FakeUi&, FishingState&)>& check) {
      Rig rig;
      rig.ui.ShowTrayPicture(1);  // as the start left it
      setUp(rig);
      rig.Run();
      check(rig.ui, rig.state);
    };
  };
  // The worker on a thread of its own, as the program runs it, with the test's thread pumping.
  auto thread = [](std::function<void(Rig&)> setUp) {
    return [setUp](const std::function<void(sim::FakeUi&, FishingState&)>& check) {
      Rig rig;
      rig.ui.ShowTrayPicture(1);
      setUp(rig);
      ASSERT_TRUE(TFishing::Start(rig.desktop, rig.ui, rig.state));
      ASSERT_TRUE(rig.ui.PumpUntil([&] { return !rig.state.WorkerRunning.load(); }));
      check(rig.ui, rig.state);
    };
  };
  auto command = [](std::function<void(CommandRig&)> setUp) {
    return [setUp](const std::function<void(sim::FakeUi&, FishingState&)>& check) {
      CommandRig rig;
      setUp(rig);
      rig.command.Invoke();
      check(rig.ui, rig.state);
    };
  };
  const End ends[] = {
      {"Escape in the worker", worker([](Rig& rig) {
         rig.Show({Pass::KeyQ});
         rig.desktop.HoldEscape(1200, 1300);
       }),
       status::kStopped, false},
      {"the game closed during the run", worker([](Rig& rig) {
         rig.Show({Pass::KeyQ});
         rig.desktop.At(1000, [&rig] { rig.desktop.CloseGameWindow(); });
       }),
       status::kNoGameWindow, true},
      {"the command's stop", command([](CommandRig& rig) { rig.state.FishingActive = true; }),
       status::kStopped, false},
      {"no game window", command([](CommandRig& rig) { rig.desktop.CloseGameWindow(); }),
       status::kNoGameWindow, false},
      {"the game above our integrity level", command([](CommandRig& rig) {
         rig.desktop.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
       }),
       status::kGameElevated, false},
      {"no interface on the screen", command([](CommandRig&) {}), status::kGuiNotFound, false},
      {"Escape during the search",
       command([](CommandRig& rig) { rig.desktop.HoldEscape(1600, 1'000'000); }), status::kStopped,
       false},
      {"no worker thread", command([](CommandRig& rig) {
         rig.PlantSignature(3, 22);
         rig.startSucceeds = false;
       }),
       status::kWorkerFailed, false},
      // What a broken thread library's mutex or wait would throw in the middle of a pass.
      {"an error that ends the worker's thread", thread([](Rig& rig) {
         rig.Show({Pass::KeyQ});
         rig.desktop.At(1000,
                        [] { throw std::system_error(std::make_error_code(std::errc::io_error)); });
       }),
       status::kRunFailed, true},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    end.run([&](sim::FakeUi& ui, FishingState& state) {
      EXPECT_EQ(ui.LastStatus(), end.status);
      ASSERT_FALSE(ui.TrayPictures().empty());
      EXPECT_EQ(ui.TrayPictures().back(), 0);
      EXPECT_FALSE(state.FishingActive);
      EXPECT_EQ(NoticeTexts(ui), end.byItself ? Texts{end.status} : Texts{});
    });
  }
}

// The statuses a worker on the test thread showed, each with its virtual time.
std::vector<std::pair<std::wstring, std::uint64_t>> Timed(const sim::FakeUi& ui) {
  std::vector<std::pair<std::wstring, std::uint64_t>> timed;
  for (const sim::StatusRecord& record : ui.StatusRecords())
    timed.emplace_back(record.text, record.time);
  return timed;
}

TEST(WaitingText, ShowsOnceActionsWereWithheldInTwoPassesAndGoesAtTheFirstSent) {
  struct Case {
    const char* name;
    Pass pass;
    std::function<void(SimDesktop&)> away;
    std::function<void(SimDesktop&)> back;
    std::uint64_t backAt;
    const wchar_t* text;
    std::uint64_t shownAt;    // after the second withheld action
    std::uint64_t fishingAt;  // after the first action sent again
  };
  const Case cases[] = {
      // Key 1 passes take 600 ms: withheld at 0 and 600, sent at 1800; each text is posted
      // once the action's pauses are over.
      {"another program in front", Pass::Key1,
       [](SimDesktop& d) {
         d.AddWindow(kOther, {0, 0, 400, 200});
         d.GiveForegroundTo(kOther);
       },
       [](SimDesktop& d) {
         d.RemoveWindow(kOther);
         d.GiveForegroundTo(SimDesktop::kGameWindow);
       },
       1500, status::kWaitingForGame, 700, 1900},
      // A minimised game's DC shows nothing: its passes read CLR_INVALID and are left double
      // clicks, withheld at 0 and 700 (200 ms, no waits); the key 1 is sent at 1400.
      {"minimised", Pass::Key1, [](SimDesktop& d) { d.MinimiseGameWindow(true); },
       [](SimDesktop& d) { d.MinimiseGameWindow(false); }, 1300, status::kWaitingForGame, 900,
       1500},
      // A withheld left double click takes its 200 ms of pauses and no waits: withheld at 0
      // and 700, sent at 1400.
      {"pointer off the game", Pass::LeftClick,
       [](SimDesktop& d) {
         d.MovePointer({500, 100});
       },
       [](SimDesktop& d) {
         d.MovePointer({200, 100});
       },
       1000, status::kWaitingForPointer, 900, 1600},
      // A pass waits 100 ms more for a hung game's answer: withheld at 0 and 700, sent at 1400.
      {"the game hung", Pass::Key1, [](SimDesktop& d) { d.SetGameHung(true); },
       [](SimDesktop& d) { d.SetGameHung(false); }, 1300, status::kGameNotResponding, 900, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.desktop.MoveGameWindow({0, 0, 400, 200});
    rig.Show({c.pass});
    c.away(rig.desktop);
    rig.desktop.At(c.backAt, [&] { c.back(rig.desktop); });
    rig.ClearFlagAt(c.fishingAt + 1);
    rig.Run();
    EXPECT_EQ(Timed(rig.ui), (std::vector<std::pair<std::wstring, std::uint64_t>>{
                                 {c.text, c.shownAt}, {status::kFishing, c.fishingAt}}));
  }
}

TEST(WaitingText, OneWithheldActionSaysNothingAndAChangedCauseIsSaid) {
  Rig rig;
  rig.Show({Pass::Key1});
  // Passes at 0 (withheld), 600 (sent), 1200 (withheld), 1800 and 2500 (hung).
  rig.desktop.GiveForegroundTo(0);
  rig.desktop.At(500, [&] { rig.desktop.GiveForegroundTo(SimDesktop::kGameWindow); });
  rig.desktop.At(1100, [&] { rig.desktop.GiveForegroundTo(0); });
  rig.desktop.At(1700, [&] {
    rig.desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    rig.desktop.SetGameHung(true);
  });
  rig.ClearFlagAt(2600);
  rig.Run();
  EXPECT_EQ(
      Timed(rig.ui),
      (std::vector<std::pair<std::wstring, std::uint64_t>>{{status::kGameNotResponding, 2000}}));
  EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x31, false}, {0x31, true}}));
}

TEST(WaitingText, ASecondSpellOfWaitingIsSaidAgain) {
  Rig rig;
  rig.Show({Pass::Key1});
  // Minimised, the game shows nothing and each pass is a withheld left double click of 700 ms:
  // minimised for the passes at 0, 700 and 1400, the key 1 sent at 2100; again for 2700 and
  // 3400, sent at 4100.
  rig.desktop.MinimiseGameWindow(true);
  rig.desktop.At(2000, [&] { rig.desktop.MinimiseGameWindow(false); });
  rig.desktop.At(2500, [&] { rig.desktop.MinimiseGameWindow(true); });
  rig.desktop.At(3900, [&] { rig.desktop.MinimiseGameWindow(false); });
  rig.ClearFlagAt(4800);  // and one pass more, sent at 4700, which says nothing new
  rig.Run();
  EXPECT_EQ(Timed(rig.ui),
            (std::vector<std::pair<std::wstring, std::uint64_t>>{{status::kWaitingForGame, 900},
                                                                 {status::kFishing, 2200},
                                                                 {status::kWaitingForGame, 3600},
                                                                 {status::kFishing, 4200}}));
}

TEST(WaitingText, APostedTextArrivingAfterTheRunEndedIsNotShown) {
  Rig rig;
  rig.Show({Pass::Key1});
  rig.desktop.GiveForegroundTo(0);
  rig.ClearFlagAt(700);  // after the text was posted at 600
  // On a thread of its own, so its posts wait for a pump, which comes only after its end.
  ASSERT_TRUE(TFishing::Start(rig.desktop, rig.ui, rig.state));
  ASSERT_TRUE(sim::WaitUntil([&] { return !rig.state.WorkerRunning.load(); }));
  EXPECT_EQ(rig.ui.Posted(), 1);
  rig.ui.ProcessMessages();
  EXPECT_TRUE(rig.ui.Statuses().empty());
}

TEST(HungGame, GetsNothingWhileItDoesNotAnswerAndOneActionAPassOnceItWakes) {
  Rig rig;
  rig.Show({Pass::Key1});
  rig.desktop.SetGameHung(true);
  constexpr std::uint64_t kWakesAt = 10'000;
  rig.desktop.At(kWakesAt, [&] { rig.desktop.SetGameHung(false); });
  rig.ClearFlagAt(11'000);
  rig.Run();
  // Passes of 700 ms (600 and the answer's 100) until 10 500, then 600 ms ones with a tap each.
  constexpr std::uint64_t kHungPassMs = sim::kTapPassMs + timing::kAnswerTimeoutMs;
  constexpr std::uint64_t kWithheld = (kWakesAt + kHungPassMs - 1) / kHungPassMs;  // 15
  constexpr std::uint64_t kSentAt = kWithheld * kHungPassMs;                       // 10 500
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{kSentAt, kSentAt + timing::kTapHoldMs}));
  std::size_t asked = 0;
  for (const sim::MessageRecord& message : rig.desktop.Messages()) {
    EXPECT_EQ(message.message, win::kWmNull);
    EXPECT_EQ(message.flags, win::kSmtoAbortIfHung);
    EXPECT_EQ(message.timeoutMs, timing::kAnswerTimeoutMs);
    ++asked;
  }
  EXPECT_EQ(asked, kWithheld + 1);  // one before each action: 15 withheld, one sent
}

TEST(HungGame, GetsNoDoubleClickEither) {
  for (Pass pass : {Pass::LeftClick, Pass::RightClick}) {
    SCOPED_TRACE(pass == Pass::LeftClick ? "left" : "right");
    Rig rig;
    rig.desktop.MoveGameWindow({0, 0, 400, 200});
    rig.desktop.MovePointer({200, 100});
    rig.Show({pass});
    rig.desktop.SetGameHung(true);
    rig.ClearFlagAt(1);
    rig.Run();
    EXPECT_TRUE(rig.MouseFlags().empty());
    ASSERT_FALSE(rig.desktop.Messages().empty());  // it was asked, and did not answer
    EXPECT_EQ(rig.desktop.Messages().front().message, win::kWmNull);
  }
}

TEST(IntegrityLevel, AGameAboveOursEndsTheStartAndOneThatCannotBeReadGoesOn) {
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> set;
    bool starts;
  };
  const Case cases[] = {
      {"game at high, we at medium",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
       },
       false},
      {"both at high",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.SetIntegrityLevel(SimDesktop::kOwnProcess, SimDesktop::kHighIntegrity);
       },
       true},
      {"game at low", [](SimDesktop& d) { d.SetIntegrityLevel(SimDesktop::kGameProcess, 0x1000); },
       true},
      {"the game's level unreadable",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.HideIntegrityLevel(SimDesktop::kGameProcess);
       },
       true},
      {"our level unreadable",
       [](SimDesktop& d) {
         d.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
         d.HideIntegrityLevel(SimDesktop::kOwnProcess);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandRig rig;
    rig.PlantSignature(3, 22);
    c.set(rig.desktop);
    rig.command.Invoke();
    EXPECT_EQ(rig.starts, c.starts ? 1 : 0);
    EXPECT_EQ(rig.state.FishingActive.load(), c.starts);
    if (!c.starts) {
      EXPECT_EQ(rig.ui.Statuses(), Texts{status::kGameElevated});
      EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
      EXPECT_TRUE(rig.desktop.Foregrounds().empty());  // the game is left where it is
      EXPECT_EQ(rig.desktop.PixelReads(), 0u);
    }
  }
}

TEST(IntegrityLevel, TheSimulatedDesktopDropsInputToAHigherLevelAsWindowsDoes) {
  // What a run would get without the check at the start: every event lost without an error.
  for (Pass pass : {Pass::LeftClick, Pass::KeyQ}) {
    Rig rig;
    rig.desktop.SetIntegrityLevel(SimDesktop::kGameProcess, SimDesktop::kHighIntegrity);
    rig.Show({pass});
    rig.ClearFlagAt(1);
    rig.Run();
    EXPECT_TRUE(rig.MouseFlags().empty());
    EXPECT_TRUE(rig.Keys().empty());
    EXPECT_EQ(rig.desktop.DroppedInputs(), pass == Pass::LeftClick ? 4 : 3);  // Q up, down, release
  }
}

TEST(PointerMove, EachDoubleClickFirstMovesToThePointTheCheckRead) {
  for (const ScreenPoint at :
       {ScreenPoint{200, 100}, ScreenPoint{0, 0}, ScreenPoint{399, 199}, ScreenPoint{123, 57}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    for (Pass pass : {Pass::LeftClick, Pass::RightClick}) {
      Rig rig;
      rig.desktop.MovePointer(at);
      rig.Show({pass});
      rig.ClearFlagAt(1);
      rig.Run();
      const std::vector<sim::PointerMoveRecord> moves = rig.desktop.PointerMoves();
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].buttonEventsBefore, 0u);
      EXPECT_EQ(moves[0].time, rig.desktop.Mouse().front().time);
      EXPECT_EQ(moves[0].to.x, at.x);
      EXPECT_EQ(moves[0].to.y, at.y);
      EXPECT_EQ(rig.MouseFlags().size(), 4u);
    }
  }
  // A withheld click moves nothing.
  Rig rig;
  rig.desktop.MovePointer({500, 100});
  rig.Show({Pass::LeftClick});
  rig.ClearFlagAt(1);
  rig.Run();
  EXPECT_TRUE(rig.desktop.PointerMoves().empty());
}

TEST(PointerMove, APointOffTheVirtualScreenGoesToItsNearestEdgePixel) {
  const WindowRect screens[] = {{0, 0, 1920, 1080}, {-1280, -300, 2560, 1440}, {0, 0, 640, 480}};
  // Windows maps n to origin + n * size / 65536; some drivers divide by 65535.
  auto pixel = [](std::uint32_t n, std::int32_t origin, std::int32_t size, std::int64_t divisor) {
    return origin + std::int64_t{n} * size / divisor;
  };
  for (const WindowRect& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.left << "," << screen.top);
    const std::int32_t width = screen.right - screen.left;
    const std::int32_t height = screen.bottom - screen.top;
    struct Off {
      ScreenPoint at;
      ScreenPoint edge;
    };
    const Off offs[] = {
        {{screen.right, screen.bottom}, {screen.right - 1, screen.bottom - 1}},
        {{screen.right + 100, screen.top - 1}, {screen.right - 1, screen.top}},
        {{screen.left - 1, screen.bottom + 7}, {screen.left, screen.bottom - 1}},
        {{screen.left - 5000, screen.top - 5000}, {screen.left, screen.top}},
    };
    for (const Off& off : offs) {
      const ScreenPoint n = NormaliseOverVirtualScreen(off.at, screen);
      for (const std::int64_t divisor : {65536, 65535}) {
        EXPECT_EQ(pixel(static_cast<std::uint32_t>(n.x), screen.left, width, divisor), off.edge.x)
            << off.at.x << " / " << divisor;
        EXPECT_EQ(pixel(static_cast<std::uint32_t>(n.y), screen.top, height, divisor), off.edge.y)
            << off.at.y << " / " << divisor;
      }
      EXPECT_LE(n.x, 65535);
      EXPECT_LE(n.y, 65535);
    }
  }
}

TEST(PointerMove, NormalisedPointsMapBackToTheirPixelOnAnyVirtualScreen) {
  const WindowRect screens[] = {
      {0, 0, 1920, 1080},         // one monitor
      {-1920, 0, 1920, 1080},     // a second one left of the primary
      {0, -1200, 3840, 1080},     // one above, wider
      {-1280, -300, 2560, 1440},  // odd sizes and a negative origin
      {0, 0, 640, 480},
  };
  // Windows maps n to origin + n * size / 65536; some drivers divide by 65535.
  for (const WindowRect& screen : screens) {
    const std::int32_t width = screen.right - screen.left;
    for (std::int32_t x = screen.left; x < screen.right; x += 7) {
      const std::int64_t n = NormaliseAxis(x, screen.left, width);
      ASSERT_LE(n, 65535);
      ASSERT_EQ(screen.left + n * width / 65536, x) << screen.left << " " << width;
      ASSERT_EQ(screen.left + n * width / 65535, x) << screen.left << " " << width;
    }
    const ScreenPoint last{screen.right - 1, screen.bottom - 1};
    const ScreenPoint normalised = NormaliseOverVirtualScreen(last, screen);
    EXPECT_EQ(screen.left + std::int64_t{normalised.x} * width / 65536, last.x);
    EXPECT_EQ(screen.top + std::int64_t{normalised.y} * (screen.bottom - screen.top) / 65536,
              last.y);
  }
}

// The program's own window, in our process, and a popup the game owns.
constexpr WindowHandle kOurs = 0x7070;
constexpr WindowHandle kGamePopup = 0x5050;

TEST(ForegroundLoan, TheGameGetsBackWhatOurWindowsTookOnlyWhileItIsStillOurs) {
  struct Case {
    const char* name;
    bool runOn;
    WindowHandle frontBefore;  // when our window was about to take the foreground
    bool userLeft;             // another program was activated before we were done
    WindowHandle frontWhenDone;
    bool runEndsMeanwhile;
    bool givenBack;
  };
  const Case cases[] = {
      {"taken from the game during a run", true, SimDesktop::kGameWindow, false, kOurs, false,
       true},
      {"taken from a popup of the game", true, kGamePopup, false, kOurs, false, true},
      {"the user went to another program", true, SimDesktop::kGameWindow, true, kOther, false,
       false},
      {"the user went to another program and came back to ours", true, SimDesktop::kGameWindow,
       true, kOurs, false, false},
      {"another program in front when done, unannounced", true, SimDesktop::kGameWindow, false,
       kOther, false, false},
      {"no window in front when done", true, SimDesktop::kGameWindow, false, 0, false, false},
      {"taken from another program", true, kOther, false, kOurs, false, false},
      {"taken while no run was on", false, SimDesktop::kGameWindow, false, kOurs, false, false},
      {"the run ended before we were done", true, SimDesktop::kGameWindow, false, kOurs, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    desktop.AddWindow(kOther, {0, 0, 100, 100});
    desktop.AddWindow(kGamePopup, {100, 100, 150, 150}, 0, SimDesktop::kGameWindow);
    desktop.SetWindowProcess(kGamePopup, SimDesktop::kGameProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    state.FishingActive = c.runOn;
    ::ForegroundLoan loan(desktop, state);
    desktop.GiveForegroundTo(c.frontBefore);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    loan.Taking();  // a second click on our own window changes nothing
    if (c.userLeft)
      loan.ProgramDeactivated();
    if (c.runEndsMeanwhile)
      state.FishingActive = false;
    desktop.GiveForegroundTo(c.frontWhenDone);
    loan.GiveBack();
    const std::vector<sim::ForegroundRecord> given = desktop.Foregrounds();
    if (c.givenBack) {
      ASSERT_EQ(given.size(), 1u);
      EXPECT_EQ(given[0].window, SimDesktop::kGameWindow);
      // Once only: our window in front again without a new loan keeps it.
      desktop.GiveForegroundTo(kOurs);
      loan.GiveBack();
      EXPECT_EQ(desktop.Foregrounds().size(), 1u);
    } else {
      EXPECT_TRUE(given.empty());
    }
  }
}

// A loan ends with its giving back and with its run: later, our window in front without a loan
// taken keeps the foreground, in the same run and in the next one.
TEST(ForegroundLoan, EndsWhenGivenBackAndWithItsRun) {
  for (const bool runEnds : {false, true}) {
    SCOPED_TRACE(runEnds ? "the run ended before we were done" : "given back");
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    state.FishingActive = true;
    ::ForegroundLoan loan(desktop, state);
    desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    if (runEnds)
      state.FishingActive = false;
    loan.GiveBack();
    const std::size_t given = desktop.Foregrounds().size();
    EXPECT_EQ(given, runEnds ? 0u : 1u);

    // The next run (or the same one): the user brings our window to the front from the tray,
    // which takes nothing from the game, and is done with it.
    state.FishingActive = true;
    desktop.GiveForegroundTo(kOurs);
    loan.GiveBack();
    EXPECT_EQ(desktop.Foregrounds().size(), given);
  }
}

TEST(ForegroundLoan, FishingResumesInThePassAfterOurWindowGaveTheForegroundBack) {
  Rig rig;
  rig.desktop.AddWindow(kOurs, {300, 150, 400, 200});
  rig.desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
  ::ForegroundLoan loan(rig.desktop, rig.state);
  rig.Show({Pass::Key1});
  // Our tray menu opens at 100 and is dismissed at 1000, between the passes at 600 and 1200.
  rig.desktop.At(100, [&] {
    loan.Taking();
    rig.desktop.GiveForegroundTo(kOurs);
  });
  rig.desktop.At(1000, [&] { loan.GiveBack(); });
  rig.ClearFlagAt(1201);
  rig.Run();
  EXPECT_EQ(rig.KeyTimes(), (std::vector<std::uint64_t>{0, 100, 1200, 1300}));
}

// A press on our window during a start (the start has brought the game in front) borrows the
// foreground as one during a run does, and the drag's end gives it back to the game; a start
// that has ended by then, without a run, gets nothing.
TEST(ForegroundLoan, IsTakenAndGivenBackDuringAStartAsDuringARun) {
  struct Case {
    const char* name;
    bool startingWhenTaken;
    bool startingWhenDone;
    bool runOnWhenDone;
    bool givenBack;
  };
  const Case cases[] = {
      {"a drag inside the start", true, true, false, true},
      {"a drag that outlasts the start into the run", true, false, true, true},
      {"a start that failed before the drag's end", true, false, false, false},
      {"no start and no run", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(400, 200);
    desktop.AddWindow(kOurs, {300, 150, 400, 200});
    desktop.SetWindowProcess(kOurs, SimDesktop::kOwnProcess);
    FishingState state;
    state.GameWnd = SimDesktop::kGameWindow;
    bool starting = c.startingWhenTaken;
    ::ForegroundLoan loan(desktop, state, [&] { return starting; });
    desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    loan.Taking();
    desktop.GiveForegroundTo(kOurs);
    starting = c.startingWhenDone;
    state.FishingActive = c.runOnWhenDone;
    loan.GiveBack();
    const std::vector<sim::ForegroundRecord> given = desktop.Foregrounds();
    ASSERT_EQ(given.size(), c.givenBack ? 1u : 0u);
    if (c.givenBack) {
      EXPECT_EQ(given[0].window, SimDesktop::kGameWindow);
    }
  }
}

}  // namespace
