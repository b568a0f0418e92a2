// Tests of the worker's look before each input action: an action the game would not get is
// withheld with the pass's timing unchanged but for a double click's waits, fishing resumes when
// the game is back, a closed game ends the run, and a stop whose status cannot be shown still ends
// it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::kSwitchPassMs, sim::kTapPassMs, sim::kLeftPassMs, sim::kRightPassMs,
    sim::kWithheldClickPassMs;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using timing::kDoubleClickMs, timing::kWaitMs;

constexpr WindowHandle kGame = SimDesktop::kGameWindow;
constexpr WindowHandle kOther = 0x4040;  // another program's window
constexpr WindowHandle kPopup = 0x5050;  // a popup the game owns
constexpr WindowHandle kChild = 0x6060;  // a child window of the game

// The rig's screen is 400 x 200 and the game's client area covers it.
struct Condition {
  const char* name;
  std::function<void(SimDesktop&)> apply;
  bool clicksGo;
  bool keysGo;
  // The game's DC shows nothing (a minimised window: every read is CLR_INVALID), so each
  // pass is a left double click whatever the probes were painted to ask for.
  bool showsNothing = false;
};

const Condition kConditions[] = {
    {"another program in front elsewhere",
     [](SimDesktop& d) {
       d.AddWindow(kOther, {1000, 1000, 1100, 1100});
       d.GiveForegroundTo(kOther);
     },
     false, false},
    {"no foreground window", [](SimDesktop& d) { d.GiveForegroundTo(0); }, false, false},
    {"minimised", [](SimDesktop& d) { d.MinimiseGameWindow(true); }, false, false, true},
    {"a popup of the game in front",
     [](SimDesktop& d) {
       d.AddWindow(kPopup, {1000, 1000, 1100, 1100}, 0, kGame);
       d.GiveForegroundTo(kPopup);
     },
     true, true},
    {"pointer on the title bar",  // the window there is the game, but not its client area
     [](SimDesktop& d) {
       d.MoveGameWindow({0, 20, 400, 200});
       d.SetGameFrame({0, 0, 400, 200});
       d.MovePointer({200, 10});
     },
     false, true},
    {"pointer over another window on top of the game",
     [](SimDesktop& d) {
       d.AddWindow(kOther, {150, 50, 250, 150});
     },
     false, true},
    {"pointer over a child window of the game",
     [](SimDesktop& d) {
       d.AddWindow(kChild, {150, 50, 250, 150}, kGame);
     },
     true, true},
};

// One pass of the given kind, under the condition or not, and everything it left behind.
struct PassRecord {
  std::uint64_t end = 0;
  std::vector<std::uint64_t> escapeTests;
  std::uint64_t reads = 0;
  int pictures = 0;  // copies of the probes' picture
  std::vector<std::uint32_t> mouse;
  std::vector<Key> keys;
  std::uint16_t lastKey = 0;
};

// The flag is cleared at `clearAt`, in the pass's closing sleep, after its last stop test.
PassRecord RunOnePass(Pass pass, const Condition* condition, std::uint64_t clearAt) {
  Rig rig;
  if (condition != nullptr) {
    condition->apply(rig.desktop);
    // The start found the interface with the game as the condition left it.
    TakeProbes(rig.desktop, rig.state, 100, 100);
  }
  rig.Show({pass});
  rig.state.LastKey = 0x45;  // E: a press of Q switches keys, with its pauses
  rig.ClearFlagAt(clearAt);
  rig.Run();
  return {rig.desktop.Now(),        rig.desktop.EscapeQueryTimes(),
          rig.desktop.PixelReads(), rig.desktop.Captures(),
          rig.MouseFlags(),         rig.Keys(),
          rig.state.LastKey};
}

TEST(WorkerGuard, AnActionTheGameWouldNotGetIsWithheldWithThePassTimingButNoWaits) {
  for (const Condition& condition : kConditions) {
    for (Pass pass : {Pass::LeftClick, Pass::RightClick, Pass::Key1, Pass::KeyQ}) {
      SCOPED_TRACE(testing::Message() << condition.name << ", pass " << static_cast<int>(pass));
      const Pass acting = condition.showsNothing ? Pass::LeftClick : pass;
      const bool click = acting == Pass::LeftClick || acting == Pass::RightClick;
      const bool goes = click ? condition.clicksGo : condition.keysGo;
      // Each pass's end (5700, 2200 or 600), then into its closing sleep.
      const std::uint64_t madeEnd = pass == Pass::LeftClick    ? kLeftPassMs
                                    : pass == Pass::RightClick ? kRightPassMs
                                    : pass == Pass::Key1       ? kTapPassMs
                                                               : kSwitchPassMs;
      const std::uint64_t inLastSleep = madeEnd - kWaitMs + 1;
      const PassRecord made = RunOnePass(pass, nullptr, inLastSleep);
      const PassRecord under =
          RunOnePass(pass, &condition, click && !goes ? kDoubleClickMs + 1 : inLastSleep);
      ASSERT_FALSE(made.mouse.empty() && made.keys.empty());
      EXPECT_EQ(under.reads, made.reads);
      EXPECT_EQ(under.pictures, made.pictures);
      if (click && !goes) {
        // A withheld double click takes its pauses (200 ms, an Escape test after each click
        // probe) but not the waits after it, the game's time to play a cast it never got.
        EXPECT_EQ(under.end, kWithheldClickPassMs);
        EXPECT_EQ(under.escapeTests,
                  acting == Pass::LeftClick
                      ? (std::vector<std::uint64_t>{0, kDoubleClickMs, kDoubleClickMs})
                      : (std::vector<std::uint64_t>{0, 0, kDoubleClickMs}));
      } else {
        EXPECT_EQ(under.end, made.end);
        EXPECT_EQ(under.escapeTests, made.escapeTests);
      }
      if (goes) {
        EXPECT_EQ(under.mouse, made.mouse);
        EXPECT_EQ(under.keys, made.keys);
        EXPECT_EQ(under.lastKey, made.lastKey);
      } else {
        EXPECT_TRUE(under.mouse.empty());
        EXPECT_TRUE(under.keys.empty());
        EXPECT_EQ(under.lastKey, 0x45);
      }
    }
  }
}

TEST(WorkerGuard, FishingResumesInTheNextPassOnceTheGameIsBack) {
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> away;
    std::function<void(SimDesktop&)> back;
  };
  const Case cases[] = {
      {"another program in front",
       [](SimDesktop& d) {
         d.AddWindow(kOther, {0, 0, 400, 200});
         d.GiveForegroundTo(kOther);
       },
       [](SimDesktop& d) {
         d.RemoveWindow(kOther);
         d.GiveForegroundTo(kGame);
       }},
      {"minimised", [](SimDesktop& d) { d.MinimiseGameWindow(true); },
       [](SimDesktop& d) { d.MinimiseGameWindow(false); }},
      {"pointer off the game",
       [](SimDesktop& d) {
         d.MovePointer({350, 100});
       },
       [](SimDesktop& d) {
         d.MovePointer({200, 100});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // The game as narrow as the pointer-off case needs, from the start.
    rig.PlaceGame({0, 0, 300, 200});
    rig.Show({Pass::LeftClick});
    c.away(rig.desktop);
    // The withheld first pass takes 700 ms (no waits): back between it and the second.
    rig.desktop.At(kWithheldClickPassMs, [&] { c.back(rig.desktop); });
    // In the second pass's closing sleep.
    rig.ClearFlagAt(kWithheldClickPassMs + kLeftPassMs - kWaitMs + 1);
    rig.Run();
    std::vector<std::uint64_t> times;
    for (const auto& record : rig.desktop.Mouse())
      times.push_back(record.time);
    EXPECT_EQ(times, sim::DoubleClickTimes(kWithheldClickPassMs));
    EXPECT_EQ(rig.state.LastKey, 0x2D);
    EXPECT_EQ(rig.desktop.Now(), kWithheldClickPassMs + kLeftPassMs);
  }
}

TEST(WorkerGuard, AClosedGameEndsTheRunWithItsStatusAndTheIdlePicture) {
  Rig rig;
  rig.Show({Pass::KeyQ});                                       // 0..600: Q up, Q down
  rig.desktop.At(300, [&] { rig.desktop.CloseGameWindow(); });  // every read now fails
  rig.Run();
  EXPECT_EQ(rig.ui.Statuses(), std::vector<std::wstring>{status::kNoGameWindow});
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.TrayPictures(), std::vector<int>{0});
  EXPECT_EQ(rig.ui.Synchronized(), 1);
  EXPECT_TRUE(rig.MouseFlags().empty());  // the failed read's double click never went out
  EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
  EXPECT_EQ(rig.KeyTimes().back(), kSwitchPassMs);
  EXPECT_EQ(rig.desktop.Now(), kSwitchPassMs);  // ended within the pass, with no wait
  EXPECT_EQ(rig.state.LastKey, 0x51);
}

TEST(WorkerGuard, AStopWhoseStatusCannotBeShownStillEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> end;
  };
  const Case cases[] = {
      {"Escape", [](Rig& rig) { rig.desktop.HoldEscape(0, 1); }},
      {"game closed", [](Rig& rig) { rig.desktop.CloseGameWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.ui.RefuseSynchronize();
    c.end(rig);
    rig.Run();
    EXPECT_FALSE(rig.state.FishingActive);
    EXPECT_TRUE(rig.ui.Statuses().empty());
    EXPECT_EQ(rig.desktop.Now(), 0u);
  }
}

}  // namespace
