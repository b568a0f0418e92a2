// What the tray hands the shell about a run: the tip rebuilt from the run's record by the
// one-second timer, handed over only when it changed, and the balloon of a run that ended by
// itself with the run's summary; on the tray alone, and through the main window's message loop.
// Runs under Wine; no shell is involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/status_texts.h"
#include "main_window_rig.h"
#include "shell/branding.h"
#include "tray_rig.h"

namespace {

struct Handed {
  DWORD message;
  UINT flags;
  std::wstring tip;
  std::wstring info;
};
std::vector<Handed> handed;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  handed.push_back({message, data->uFlags, data->szTip, data->szInfo});
  return TRUE;
}

// The timer the tip is refreshed by; its message as the loop would deliver it.
constexpr WPARAM kTipTimer = FishingTray::kTipTimer;

TEST(TrayTip, FollowsTheRunByTheSecondAndTheBalloonCarriesItsSummary) {
  TrayRig rig(&RecordingShell);
  ASSERT_TRUE(rig.Create());
  FishingTray& tray = rig.tray;
  const HWND window = rig.hwnd();
  FishingState& state = rig.state;
  Win32Platform& platform = rig.platform;
  handed.clear();
  tray.GoToTray();
  ASSERT_EQ(handed.size(), 1u);
  // The tip names the hotkey the owner holds.
  EXPECT_EQ(handed[0].tip, std::wstring(branding::kTrayTip) + L"\nСтарт/стоп: Ctrl+Alt+F");

  // A run on for 65 s with two actions sent: the next tick hands the new tip over.
  state.Run.Begin(platform.GetTickCount64() - 65'000, state.Input.ActionsSent());
  for (int i = 0; i < 2; ++i) {
    state.Input.BeginAction();
    state.Input.EndAction();
  }
  ::SendMessageW(window, WM_TIMER, kTipTimer, 0);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1].message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_NE(handed[1].tip.find(L"\nЛовля: 1:05, действий: 2\n"), std::wstring::npos);
  handed.clear();
  state.Run.End(platform.GetTickCount64(), status::kTimeUp);
  tray.NotifyRunEnded(status::kTimeUp);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].flags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(handed[0].info, std::wstring(status::kTimeUp) + L"\nИтог: 1:05, действий: 2");

  // The ended run's summary stays in the tip; a tick that finds it unchanged hands nothing.
  ::SendMessageW(window, WM_TIMER, kTipTimer, 0);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_NE(handed[1].tip.find(L"\nИтог: 1:05, действий: 2\nВремя рыбалки вышло.\n"),
            std::wstring::npos);
  ::SendMessageW(window, WM_TIMER, kTipTimer, 0);
  EXPECT_EQ(handed.size(), 2u);
  tray.RemoveTrayIcon();
}

// The tip follows a run through the program's message loop alone, the main window handing the
// tray its timer: the loop runs until the tip handed over shows the run a second on, or for at
// most five seconds.
MainWindowRig* loopRig = nullptr;
bool tipFollowed = false;
int watchTicks = 0;

void CALLBACK WatchTip(HWND, UINT, UINT_PTR, DWORD) {
  for (const Handed& h : handed)
    tipFollowed = tipFollowed || h.tip.find(L"\nЛовля: 1:06, действий: 0\n") != std::wstring::npos;
  if (tipFollowed || ++watchTicks == 50)
    loopRig->application.Terminate();
}

TEST(TrayTip, TheMessageLoopRefreshesItDuringARun) {
  MainWindowRig window(&RecordingShell);
  ASSERT_TRUE(window.Create());
  loopRig = &window;
  TfMain& form = window.form;
  FishingState& state = window.state;
  form.FMinMouseUp({});
  // A run as the command starts one: its record, the flag, the active picture.
  state.Run.Begin(window.platform.GetTickCount64() - 65'000, state.Input.ActionsSent());
  state.FishingActive = true;
  form.ShowTrayPicture(1);
  handed.clear();
  const UINT_PTR watch = ::SetTimer(nullptr, 0, 100, &WatchTip);
  ASSERT_NE(watch, 0u);
  form.Run();
  ::KillTimer(nullptr, watch);
  EXPECT_TRUE(tipFollowed) << handed.size() << " tips handed over";
  state.FishingActive = false;
  loopRig = nullptr;
}

}  // namespace
