// Tests of how a run's end is shown: every end sets the idle tray picture, and only an end by
// itself is noticed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "support/command_rig.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::CommandRig;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;
using Texts = std::vector<std::wstring>;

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
       command([](CommandRig& rig) { rig.desktop.HoldEscape(sim::kStartWaitsMs, 1'000'000); }),
       status::kStopped, false},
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

}  // namespace
