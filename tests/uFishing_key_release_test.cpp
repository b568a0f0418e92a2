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
// all, in the order they went down.
TEST(KeyRelease, EveryPressedKeyIsHeldAndReleasedAtTheEnd) {
  Rig rig;
  rig.Show({Pass::KeyQ});
  rig.ShowAt(kSwitchPassMs, Pass::KeyE);
  rig.ShowAt(2 * kSwitchPassMs, Pass::KeyR);
  rig.ClearFlagAt(3 * kSwitchPassMs);
  rig.Run();
  const std::vector<Key> expected = {{0x51, true},  {0x51, false}, {0x45, true},
                                     {0x45, false}, {0x52, true},  {0x52, false},
                                     {0x51, true},  {0x45, true},  {0x52, true}};
  EXPECT_EQ(rig.Keys(), expected);
  EXPECT_EQ(rig.KeyTimes().back(), 3 * kSwitchPassMs);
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

TEST(ExitDuringARun, LetsTheWorkerFinishTheDoubleClickItIsIn) {
  HeldWorker worker(Pass::LeftClick, 50);  // after the first button-down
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
  const Case cases[] = {
      {Pass::LeftClick, sim::LeftDoubleClick(1), {}},
      {Pass::RightClick, sim::RightDoubleClick(1), {}},
      {Pass::Key1, {}, {{0x31, false}, {0x31, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pass));
    HeldWorker worker(c.pass, 50);  // a button or the key 1 down, and the worker stuck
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
