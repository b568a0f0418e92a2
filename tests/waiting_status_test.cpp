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
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::kHungTapPassMs, sim::kTapPassMs, sim::kWithheldClickPassMs;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using timing::kDoubleClickMs, timing::kTapHoldMs;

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
  // Key 1 passes take 600 ms: withheld at 0 and 600, and at 1200, with the game back in that
  // pass; sent at 1800. Each text is posted once the action's pauses are over.
  constexpr std::uint64_t kTapSent = 3 * kTapPassMs;  // 1800
  // A withheld left double click takes its 200 ms of pauses and no waits: withheld at 0 and
  // 700, the cause gone during the second; sent at 1400.
  constexpr std::uint64_t kClickSent = 2 * kWithheldClickPassMs;  // 1400
  // A pass waits 100 ms more for a hung game's answer: withheld at 0 and 700; sent at 1400.
  constexpr std::uint64_t kHungSent = 2 * kHungTapPassMs;  // 1400
  const Case cases[] = {
      {"another program in front", Pass::Key1,
       [](SimDesktop& d) {
         d.AddWindow(kOther, {0, 0, 400, 200});
         d.GiveForegroundTo(kOther);
       },
       [](SimDesktop& d) {
         d.RemoveWindow(kOther);
         d.GiveForegroundTo(SimDesktop::kGameWindow);
       },
       kTapSent - 300, status::kWaitingForGame, kTapPassMs + kTapHoldMs, kTapSent + kTapHoldMs},
      // A minimised game's DC shows nothing: its passes read CLR_INVALID and are left double
      // clicks, withheld at 0 and 700; the key 1 is sent at 1400.
      {"minimised", Pass::Key1, [](SimDesktop& d) { d.MinimiseGameWindow(true); },
       [](SimDesktop& d) { d.MinimiseGameWindow(false); }, kClickSent - 100,
       status::kWaitingForGame, kWithheldClickPassMs + kDoubleClickMs, kClickSent + kTapHoldMs},
      {"pointer off the game", Pass::LeftClick,
       [](SimDesktop& d) {
         d.MovePointer({500, 100});
       },
       [](SimDesktop& d) {
         d.MovePointer({200, 100});
       },
       kWithheldClickPassMs + 300, status::kWaitingForPointer,
       kWithheldClickPassMs + kDoubleClickMs, kClickSent + kDoubleClickMs},
      {"the game hung", Pass::Key1, [](SimDesktop& d) { d.SetGameHung(true); },
       [](SimDesktop& d) { d.SetGameHung(false); }, kHungSent - 100, status::kGameNotResponding,
       kHungTapPassMs + timing::kAnswerTimeoutMs + kTapHoldMs, kHungSent + kTapHoldMs},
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
  // Passes at 0 (withheld), 600 (sent), 1200 (withheld), 1800 and 2500 (hung); each change
  // comes 100 ms before its pass.
  constexpr std::uint64_t kSent = kTapPassMs;                   // 600
  constexpr std::uint64_t kWithheld = 2 * kTapPassMs;           // 1200
  constexpr std::uint64_t kHung = 3 * kTapPassMs;               // 1800
  constexpr std::uint64_t kHungAgain = kHung + kHungTapPassMs;  // 2500
  rig.desktop.GiveForegroundTo(0);
  rig.desktop.At(kSent - 100, [&] { rig.desktop.GiveForegroundTo(SimDesktop::kGameWindow); });
  rig.desktop.At(kWithheld - 100, [&] { rig.desktop.GiveForegroundTo(0); });
  rig.desktop.At(kHung - 100, [&] {
    rig.desktop.GiveForegroundTo(SimDesktop::kGameWindow);
    rig.desktop.SetGameHung(true);
  });
  rig.ClearFlagAt(kHungAgain + 100);
  rig.Run();
  EXPECT_EQ(Timed(rig.ui),
            (std::vector<std::pair<std::wstring, std::uint64_t>>{
                {status::kGameNotResponding, kHung + timing::kAnswerTimeoutMs + kTapHoldMs}}));
  EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x31, false}, {0x31, true}}));
}

TEST(WaitingText, ASecondSpellOfWaitingIsSaidAgain) {
  Rig rig;
  rig.Show({Pass::Key1});
  // Minimised, the game shows nothing and each pass is a withheld left double click of 700 ms:
  // minimised for the passes at 0, 700 and 1400, the key 1 sent at 2100; again for 2700 and
  // 3400, sent at 4100.
  constexpr std::uint64_t kSent = 3 * kWithheldClickPassMs;               // 2100
  constexpr std::uint64_t kAway = kSent + kTapPassMs;                     // 2700
  constexpr std::uint64_t kSentAgain = kAway + 2 * kWithheldClickPassMs;  // 4100
  rig.desktop.MinimiseGameWindow(true);
  rig.desktop.At(kSent - 100, [&] { rig.desktop.MinimiseGameWindow(false); });
  rig.desktop.At(kSent + 400, [&] { rig.desktop.MinimiseGameWindow(true); });
  rig.desktop.At(kSentAgain - 200, [&] { rig.desktop.MinimiseGameWindow(false); });
  // And one pass more, sent at 4700, which says nothing new.
  rig.ClearFlagAt(kSentAgain + kTapPassMs + 100);
  rig.Run();
  const std::uint64_t shown = kWithheldClickPassMs + kDoubleClickMs;  // the second's pauses
  EXPECT_EQ(Timed(rig.ui), (std::vector<std::pair<std::wstring, std::uint64_t>>{
                               {status::kWaitingForGame, shown},
                               {status::kFishing, kSent + kTapHoldMs},
                               {status::kWaitingForGame, kAway + shown},
                               {status::kFishing, kSentAgain + kTapHoldMs}}));
}

TEST(WaitingText, APostedTextArrivingAfterTheRunEndedIsNotShown) {
  Rig rig;
  rig.Show({Pass::Key1});
  rig.desktop.GiveForegroundTo(0);
  rig.ClearFlagAt(kTapPassMs + kTapHoldMs);  // as the second withheld tap posts its text
  // On a thread of its own, so its posts wait for a pump, which comes only after its end.
  ASSERT_TRUE(TFishing::Start(rig.desktop, rig.ui, rig.state));
  ASSERT_TRUE(sim::WaitUntil([&] { return !rig.state.WorkerRunning.load(); }));
  EXPECT_EQ(rig.ui.Posted(), 1);
  rig.ui.ProcessMessages();
  EXPECT_TRUE(rig.ui.Statuses().empty());
}

}  // namespace
