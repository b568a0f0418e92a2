// Tests that nothing the worker pressed stays down: the key release at every end of a run,
// and the program's exit beside a worker on a thread of its own, which it lets finish its
// input action or ends that action itself. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/run_timing.h"
#include "engine/uFishing.h"
#include "support/bounded_wait.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using namespace std::chrono_literals;
using sim::Key;
using sim::kSwitchPassMs;
using sim::Pass;
using sim::Rig;

TEST(KeyRelease, EveryEndOfARunReleasesTheKeyLeftDown) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> end;  // applied by the first pass's closing sleep, at 600
  };
  const Case cases[] = {
      {"the command's stop", [](Rig& rig) { rig.ClearFlagAt(300); }},
      {"Escape", [](Rig& rig) { rig.desktop.HoldEscape(300, 400); }},
      {"game closed",
       [](Rig& rig) { rig.desktop.At(300, [&] { rig.desktop.CloseGameWindow(); }); }},
      {"program exit",
       [](Rig& rig) {
         rig.desktop.At(300, [&] { TFishing::FinishForExit(rig.desktop, rig.state); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.Show({Pass::KeyQ});                    // 0..600: Q up, Q down, and Q stays down
    rig.ShowAt(kSwitchPassMs, sim::kNoProbe);  // nothing more to do
    c.end(rig);
    rig.Run();
    EXPECT_FALSE(rig.state.FishingActive);
    ASSERT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
    EXPECT_EQ(rig.KeyTimes().back(), kSwitchPassMs);
    const KeyboardEvent release = rig.desktop.Keys().back().key;  // SendKey's key-up
    EXPECT_EQ(release.wScan, 0x10);
    EXPECT_EQ(release.time, 0u);
    EXPECT_EQ(release.dwExtraInfo, 0u);
    EXPECT_EQ(rig.state.LastKey, 0x51);
  }
}

// Every key the probes press stays down beside the others; the end of the run releases them
// all, in the order they went down. The pressed keys are every press row of the table.
TEST(KeyRelease, EveryPressedKeyIsHeldAndReleasedAtTheEnd) {
  std::vector<const ProbeRow*> presses;
  for (const ProbeRow& row : kProbeTable) {
    if (row.action == ProbeAction::PressKey)
      presses.push_back(&row);
  }
  ASSERT_GE(presses.size(), 2u) << "a key held beside another needs two press probes";
  Rig rig;
  std::vector<Key> expected;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    // One pass each, every one a switch: the key's own up, then its down.
    if (i == 0)
      rig.Show({presses[i]->id});
    else
      rig.ShowAt(i * kSwitchPassMs, presses[i]->id);
    expected.push_back({presses[i]->key, true});
    expected.push_back({presses[i]->key, false});
  }
  for (const ProbeRow* press : presses)
    expected.push_back({press->key, true});
  const std::uint64_t end = presses.size() * kSwitchPassMs;
  rig.ClearFlagAt(end);
  rig.Run();
  EXPECT_EQ(rig.Keys(), expected);
  EXPECT_EQ(rig.KeyTimes().back(), end);
}

TEST(KeyRelease, NoActionGoesOutAfterTheExitEvenFromAPassUnderWay) {
  Rig rig;
  rig.Show({Pass::KeyQ});
  rig.desktop.At(300, [&] {
    TFishing::FinishForExit(rig.desktop, rig.state);
    rig.state.FishingActive = true;  // as if the worker had just passed its loop test
    rig.Show({Pass::LeftClick});
  });
  rig.ClearFlagAt(kSwitchPassMs + timing::kDoubleClickMs +
                  1);  // after the second pass's last stop test
  rig.Run();
  EXPECT_TRUE(rig.MouseFlags().empty());
  EXPECT_EQ(rig.Keys(), (std::vector<Key>{{0x51, true}, {0x51, false}, {0x51, true}}));
  // The second pass kept its click's pauses; a click the gate held back takes no waits.
  EXPECT_EQ(rig.desktop.Now(), kSwitchPassMs + sim::kWithheldClickPassMs);
}

// A worker started on a thread of its own, stopped at a virtual time inside its first
// action until Release.
class HeldWorker {
 public:
  HeldWorker(Pass pass, std::uint64_t holdAt) {
    rig.Show({pass});
    rig.desktop.At(holdAt, [this] {
      reached_.set_value();
      released_.wait();
    });
    // Started, and at the hold in time.
    started =
        TFishing::Start(rig.desktop, rig.ui, rig.state) && sim::WaitFor(reached_.get_future());
  }
  ~HeldWorker() { Release(); }
  HeldWorker(const HeldWorker&) = delete;
  HeldWorker& operator=(const HeldWorker&) = delete;

  void Release() {
    if (!releaseSent_.exchange(true))
      release_.set_value();
  }

 private:
  // Declared before the rig, which waits for the worker to end, so they outlive it.
  std::promise<void> reached_;
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
  std::atomic<bool> releaseSent_{false};

 public:
  Rig rig;
  bool started = false;
};

// An instant inside the first press of a pass's action: its button's or its tapped key's hold.
std::uint64_t InsideTheFirstPress(Pass pass) {
  return (RowOf(pass).action == ProbeAction::TapKey ? timing::kTapHoldMs : timing::kButtonHoldMs) /
         2;
}

TEST(ExitDuringARun, LetsTheWorkerFinishTheDoubleClickItIsIn) {
  HeldWorker worker(Pass::LeftClick, InsideTheFirstPress(Pass::LeftClick));
  ASSERT_TRUE(worker.started);
  sim::BoundedThread exit([&] { TFishing::FinishForExit(worker.rig.desktop, worker.rig.state); });
  // The exit clears the flag first, then gives the action its grace. One shorter than the
  // double click's rest would cut it at once with the button-up; none may come for 100 ms
  // (well inside the grace), and then the worker goes on with its click.
  ASSERT_TRUE(sim::WaitUntil([&] { return !worker.rig.state.FishingActive.load(); }));
  EXPECT_FALSE(worker.rig.ui.PumpUntil([&] { return worker.rig.MouseFlags().size() > 1; }, 100ms));
  worker.Release();
  ASSERT_TRUE(exit.Join());
  EXPECT_EQ(worker.rig.MouseFlags(), sim::LeftDoubleClick());
  ASSERT_TRUE(worker.rig.ui.PumpUntil([&] { return !worker.rig.state.WorkerRunning.load(); }));
  EXPECT_EQ(worker.rig.MouseFlags(), sim::LeftDoubleClick());
  EXPECT_TRUE(worker.rig.Keys().empty());
}

TEST(ExitDuringARun, EndsAnActionThatDoesNotEndInTimeWithItsButtonOrKeyUp) {
  struct Case {
    Pass pass;
    std::vector<std::uint32_t> mouse;
    std::vector<Key> keys;
  };
  // Every action that ends its own input: each double click and tap of the table (a press
  // leaves its key down by design, for the run's end to release).
  std::vector<Case> cases;
  for (const ProbeRow& row : kProbeTable) {
    switch (row.action) {
      case ProbeAction::LeftDoubleClick:
        cases.push_back({row.id, sim::LeftDoubleClick(1), {}});
        break;
      case ProbeAction::RightDoubleClick:
        cases.push_back({row.id, sim::RightDoubleClick(1), {}});
        break;
      case ProbeAction::TapKey:
        cases.push_back({row.id, {}, {{row.key, false}, {row.key, true}}});
        break;
      case ProbeAction::PressKey:
        break;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.pass).name);
    // A button or the tapped key down, and the worker stuck.
    HeldWorker worker(c.pass, InsideTheFirstPress(c.pass));
    ASSERT_TRUE(worker.started);
    const auto begun = std::chrono::steady_clock::now();
    TFishing::FinishForExit(worker.rig.desktop, worker.rig.state);
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 200ms);  // it gave the action time
    EXPECT_EQ(worker.rig.MouseFlags(), c.mouse);
    EXPECT_EQ(worker.rig.Keys(), c.keys);
    // The worker, going on after all, sends nothing of the rest of its action.
    worker.Release();
    ASSERT_TRUE(worker.rig.ui.PumpUntil([&] { return !worker.rig.state.WorkerRunning.load(); }));
    EXPECT_EQ(worker.rig.MouseFlags(), c.mouse);
    EXPECT_EQ(worker.rig.Keys(), c.keys);
  }
}

}  // namespace
