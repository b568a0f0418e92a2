// The tray menu's stop timer choices as the run's record takes them: each chosen through the
// WM_COMMAND the menu sends to its window, read back as the run's stop time. Runs under Wine on
// the tray alone; no shell is involved.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "shell/stop_after_choices.h"
#include "tray_rig.h"

namespace {

BOOL WINAPI QuietShell(DWORD, PNOTIFYICONDATAW) {
  return TRUE;
}

constexpr std::uint64_t kMinute = 60'000;

TEST(StopAfterMenu, EachChoiceStopsTheRunAfterItsCaptionsTimeAndTheLastNever) {
  TrayRig rig(&QuietShell);
  ASSERT_TRUE(rig.Create());
  FishingState& state = rig.state;
  Win32Platform& platform = rig.platform;
  const struct {
    const wchar_t* caption;
    std::optional<std::uint64_t> after;
  } expected[] = {
      {L"15 минут", 15 * kMinute}, {L"30 минут", 30 * kMinute},         {L"1 час", 60 * kMinute},
      {L"2 часа", 120 * kMinute},  {L"не останавливать", std::nullopt},
  };
  ASSERT_EQ(std::size(kStopAfterChoices), std::size(expected));
  // Chosen during a run, each applies from the moment it is made, in this order: "never"
  // after the others replaces a deadline.
  state.Run.Begin(platform.GetTickCount64(), state.Input.ActionsSent());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::wstring(kStopAfterChoices[i].caption), expected[i].caption);
    ::SendMessageW(rig.hwnd(), WM_COMMAND, MAKEWPARAM(kStopAfterChoices[i].id, 0), 0);
    EXPECT_EQ(state.Run.StopAfter(), expected[i].after);
    const std::uint64_t now = platform.GetTickCount64();
    const std::optional<std::uint64_t> left = state.Run.Facts(now, 0).remainingMs;
    EXPECT_EQ(left.has_value(), expected[i].after.has_value());
    if (left && expected[i].after) {
      EXPECT_LE(*left, *expected[i].after);
      EXPECT_GT(*left, *expected[i].after - 1000);
    }
    EXPECT_FALSE(state.Run.StopDue(now));
  }
  rig.tray.RemoveTrayIcon();
}

}  // namespace
