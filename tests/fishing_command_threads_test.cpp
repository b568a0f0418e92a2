// Tests with the worker on a thread of its own beside the test's UI thread, which pumps:
// the stop on Escape through the synchronous call, and one worker at a time across a stop
// and an immediate new start. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <future>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/bounded_wait.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"
#include "support/worker_rig.h"

namespace {

using sim::SimDesktop;

// A command whose worker start is the real one, recording whether a worker was still
// running at each start and how many mouse events had gone out by then. The screen holds every
// probe's point and makes every pass a left double click (5.7 s).
struct ThreadedRig {
  ThreadedRig()
      : desktop(200, 70, 0x111111),
        ui(desktop),
        command(desktop, ui, state,
                {LocatorMode::Band,
                 [this](Platform& platform, FishingUi& fishingUi, FishingState& shared) {
                   workerRunningAtStart.push_back(shared.WorkerRunning.load());
                   mouseEventsAtStart.push_back(desktop.Mouse().size());
                   return TFishing::Start(platform, fishingUi, shared);
                 }}) {
    desktop.Paint(3, 62, {GuiSignature.begin(), GuiSignature.end()});
  }
  ~ThreadedRig() {
    // No worker may outlive the objects it uses.
    state.FishingActive = false;
    if (!ui.PumpUntil([this] { return !state.WorkerRunning.load(); }))
      ADD_FAILURE() << "the worker did not end";
  }

  // Holds the next worker at its first mouse event until Release(), or until the bound, after
  // which it notes that it was never released and goes on.
  void HoldWorkerAtFirstClick() {
    desktop.OnMouseEvent([this](std::uint32_t) {
      if (held.exchange(true))
        return;
      reached.set_value();
      if (!sim::WaitFor(release.get_future()))
        neverReleased = true;
    });
  }
  // Whether the worker reached its hold in time.
  bool WaitUntilWorkerHeld() { return sim::WaitFor(reached.get_future()); }
  void Release() {
    if (!released.exchange(true))
      release.set_value();
  }

  SimDesktop desktop;
  sim::FakeUi ui;
  FishingState state;
  std::vector<bool> workerRunningAtStart;
  std::vector<std::size_t> mouseEventsAtStart;
  std::atomic<bool> held{false};
  std::atomic<bool> released{false};
  std::atomic<bool> neverReleased{false};
  std::promise<void> reached;
  std::promise<void> release;
  FishingCommand command;
};

TEST(FishingThreads, EscapeStopsTheWorkerThroughTheUiThread) {
  ThreadedRig rig;
  rig.desktop.HoldEscape(20'000, 1'000'000'000);
  rig.command.Invoke();
  EXPECT_TRUE(rig.state.FishingActive);
  ASSERT_TRUE(rig.ui.PumpUntil([&] { return !rig.state.WorkerRunning.load(); }));
  EXPECT_EQ(rig.ui.LastStatus(), status::kStopped);
  EXPECT_FALSE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.Synchronized(), 1);
  EXPECT_EQ(rig.ui.TrayPictures(), (std::vector<int>{1, 0}));  // the start's, then the end's
  EXPECT_GE(rig.desktop.Mouse().size(), 4u);
}

TEST(FishingThreads, AStopWaitsForTheOldWorkerAndAStartRightAfterItBeginsClean) {
  ThreadedRig rig;
  rig.HoldWorkerAtFirstClick();
  rig.command.Invoke();  // start
  ASSERT_TRUE(rig.WaitUntilWorkerHeld());
  // The worker is inside its double click and goes on only once the stop pumps; a stop that
  // did not wait would say "stopped" with the worker still running.
  rig.ui.OnPump([&](int) { rig.Release(); });
  rig.command.Invoke();  // stop
  EXPECT_FALSE(rig.neverReleased);
  EXPECT_FALSE(rig.state.WorkerRunning);
  EXPECT_EQ(rig.ui.LastStatus(), status::kStopped);
  rig.ui.OnPump(nullptr);
  rig.command.Invoke();  // start again at once
  EXPECT_EQ(rig.workerRunningAtStart, (std::vector<bool>{false, false}));
  EXPECT_TRUE(rig.state.FishingActive);
  EXPECT_EQ(rig.ui.LastStatus(), status::kFishing);
  // The old worker finished its double click and made nothing more before the new one began.
  EXPECT_EQ(rig.mouseEventsAtStart, (std::vector<std::size_t>{0, 4}));
}

TEST(FishingThreads, AClickWhileTheStopWaitsForTheOldWorkerStartsARunAfterTheStop) {
  ThreadedRig rig;
  rig.HoldWorkerAtFirstClick();
  rig.command.Invoke();
  ASSERT_TRUE(rig.WaitUntilWorkerHeld());
  const std::size_t before = rig.ui.Statuses().size();
  rig.ui.OnPump([&](int) {
    rig.ui.OnPump(nullptr);
    rig.command.Invoke();  // the user clicks again while the stop waits
    rig.Release();
  });
  rig.command.Invoke();
  const std::vector<std::wstring> statuses = rig.ui.Statuses();
  ASSERT_GT(statuses.size(), before + 2);
  EXPECT_EQ(statuses[before], status::kStopped);  // the stop ends first, then the start
  EXPECT_EQ(statuses[before + 1], status::kSearching);
  EXPECT_EQ(statuses.back(), status::kFishing);
  EXPECT_FALSE(rig.neverReleased);
  EXPECT_EQ(rig.workerRunningAtStart, (std::vector<bool>{false, false}));
  EXPECT_TRUE(rig.state.FishingActive);
}

TEST(FishingThreads, AWorkerStoppedByTheCommandEndsWithNoUiThreadToTakeAStep) {
  // Nothing pumps here: a worker whose end waited on the UI thread would never end.
  sim::Rig rig;
  rig.Show({ProbeId::KeyQ});
  ASSERT_TRUE(TFishing::Start(rig.desktop, rig.ui, rig.state));
  ASSERT_TRUE(sim::WaitUntil([&] { return !rig.desktop.Keys().empty(); }));
  rig.state.FishingActive = false;
  EXPECT_TRUE(sim::WaitUntil([&] { return !rig.state.WorkerRunning.load(); }));
  EXPECT_EQ(rig.ui.Synchronized(), 0);
  const std::vector<sim::KeyRecord> keys = rig.desktop.Keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back().key.dwFlags, win::kKeyEventKeyUp);  // Q let go as it ended
}

}  // namespace
