// A display change reaches the worker: the main window counts each WM_DISPLAYCHANGE the system
// sends, so the worker reads the virtual screen again (its unit test pins that). Runs under
// Wine, whose virtual desktop changes its mode for real, in the test's own process.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "main_window_rig.h"

namespace {

BOOL WINAPI QuietShell(DWORD, PNOTIFYICONDATAW) {
  return TRUE;
}

// A display mode for the scope; the mode before it comes back at its end.
class DisplayMode {
 public:
  DisplayMode(int width, int height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    result = ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  }
  ~DisplayMode() {
    if (result == DISP_CHANGE_SUCCESSFUL)
      ::ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
  }
  DisplayMode(const DisplayMode&) = delete;
  DisplayMode& operator=(const DisplayMode&) = delete;
  LONG result;
};

TEST(DisplayChange, EachOneTheSystemSendsDuringARunIsCountedForTheWorker) {
  MainWindowRig window(&QuietShell);
  ASSERT_TRUE(window.Create());
  FishingState& state = window.state;
  state.FishingActive = true;
  const std::uint32_t before = state.DisplayChanges.load();
  const auto counted = [&](std::uint32_t changes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (state.DisplayChanges.load() < before + changes &&
           std::chrono::steady_clock::now() < deadline) {
      window.application.ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return state.DisplayChanges.load() - before;
  };
  {
    const DisplayMode smaller(1280, 720);
    ASSERT_EQ(smaller.result, DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(counted(1), 1u);
  }
  // And the change back.
  EXPECT_EQ(counted(2), 2u);
  state.FishingActive = false;
  window.form.FinishBeforeExit();
}

}  // namespace
