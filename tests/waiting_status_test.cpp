// Tests of the waiting text while the worker withholds its actions: when it shows, when it goes,
// and what a changed cause says.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/bounded_wait.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;

constexpr WindowHandle kOther = 0x4040;  // another program's window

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

}  // namespace
