// The tray icon: its pictures, its menu with the stop timer's choices, its tip and balloon,
// and the timing of a click on it.
#include "shell/fishing_tray.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/run_text.h"
#include "resources/resource_ids.h"
#include "shell/application_icon.h"
#include "shell/branding.h"
#include "shell/message_position.h"
#include "shell/shell_constants.h"
#include "shell/stop_after_choices.h"

namespace {

// Command ids of the tray menu's items.
constexpr UINT kPopUpStart = 1;
constexpr UINT kPopUpRestore = 2;
constexpr UINT kPopUpExit = 3;

constexpr UINT kTipTimerMs = 1000;

}  // namespace

FishingTray::FishingTray(TrayOwner& owner, Platform& platform, FishingState& state,
                         toolkit::ShellNotifyIconFunction shell)
    : owner_(owner), platform_(platform), state_(state), shell_(shell) {}

bool FishingTray::Create(HWND window) {
  window_ = window;
  if (!IconList.AddBitmapResource(IDB_TRAY_IDLE) || !IconList.AddBitmapResource(IDB_TRAY_ACTIVE) ||
      !FPopUp.Add(kPopUpStart, L"Старт", [this] { PopUpStartClick(); }) ||
      !FPopUp.Add(kPopUpRestore, L"Развернуть", [this] { PopUpRestoreClick(); })) {
    return false;
  }
  std::vector<toolkit::PopupMenu::Choice> stopAfter;
  for (const StopAfterChoice& choice : kStopAfterChoices) {
    stopAfter.push_back({choice.id, choice.caption,
                         [this, choice] { PopUpStopAfterClick(choice.id, choice.minutes); }});
  }
  // "Выход" stays last, below the choice that belongs to a run.
  if (!FPopUp.AddChoices(L"Остановить через", std::move(stopAfter), kStopAfterAtStart) ||
      !FPopUp.Add(kPopUpExit, L"Выход", [this] { PopUpExitClick(); })) {
    return false;
  }
  applicationIcon_.reset(LoadApplicationIcon(0, 0, LR_DEFAULTSIZE));
  TrayIcon.reset();
  return true;
}

// A copy into TrayIcon fails only without GDI handles left; the shell is then handed no
// picture and shows the icon blank until the next copy.
bool FishingTray::Ic(int n, const toolkit::Icon& Icon) {
  const std::wstring tip = TrayTip();
  const bool taken = toolkit::NotifyIcon(n, window_, WM_TRAYNOTIFY, Icon.get(), tip, shell_);
  if (n == toolkit::kNotifyIconAdd || n == toolkit::kNotifyIconModify)
    handedTip_ = tip;
  if (n == toolkit::kNotifyIconAdd)
    trayIconShown_ = taken;
  if (n == toolkit::kNotifyIconDelete) {
    trayIconShown_ = false;
    trayRefused_ = false;
  }
  UpdateTipTimer();
  return taken;
}

void FishingTray::UpdateTipTimer() {
  const bool wanted = trayIconShown_ && state_.FishingActive.load();
  if (wanted == tipTimerOn_)
    return;
  if (wanted) {
    tipTimerOn_ = ::SetTimer(window_, kTipTimer, kTipTimerMs, nullptr) != 0;
  } else {
    ::KillTimer(window_, kTipTimer);
    tipTimerOn_ = false;
  }
}

void FishingTray::RemoveTrayIcon() {
  ::KillTimer(window_, kTipTimer);
  tipTimerOn_ = false;
  if (trayIconShown_)
    Ic(toolkit::kNotifyIconDelete, applicationIcon_);
}

std::wstring FishingTray::TrayTip() const {
  const RunFacts facts = state_.Run.Facts(platform_.GetTickCount64(), state_.Input.ActionsSent());
  return TrayTipText(branding::kTrayTip, facts, owner_.HotkeyName());
}

void FishingTray::UpdateTrayTip() {
  if (!trayIconShown_)
    return;
  std::wstring tip = TrayTip();
  if (tip == handedTip_)
    return;
  toolkit::SetTip(window_, tip, shell_);
  handedTip_ = std::move(tip);
}

void FishingTray::GoToTray() {
  IconList.GetIcon(state_.FishingActive ? 1 : 0, TrayIcon);
  // Hidden without an icon, the program would leave the user nothing to click (no
  // notification area yet, or a shell that refuses): the window stays until the taskbar
  // comes.
  trayRefused_ = !Ic(toolkit::kNotifyIconAdd, TrayIcon);
  if (!trayRefused_)
    owner_.HideWindow();
}

// A left click on the icon starts or ends a run, a double click only restores, so a click's
// action waits out the system's double-click time and a double click calls it off. The shell
// reports a double click as down, up, double, up (Wine, with or without CS_DBLCLKS, as
// Windows does without NIM_SETVERSION). A release counts as a click only after its press on
// the icon, with the pointer still over the icon or near the press: the last release of a
// double click follows the double, and one whose press closed the tray menu comes alone (Wine
// routes a position-less release on the game to the icon, by the pointer's place when the
// menu opened: it ended the run in 8 of 8 tries). Each is judged at the message's own position,
// where the pointer was when the shell posted it. The click's meaning is fixed at its release.
void FishingTray::WMTrayNotify(LPARAM lParam) {
  switch (lParam) {
    case WM_LBUTTONDOWN:
      trayLeftClick_.Press(MessagePosition());
      break;
    case WM_LBUTTONUP: {
      std::optional<WindowRect> icon;
      if (const std::optional<RECT> r = toolkit::NotifyIconRect(window_))
        icon = WindowRect{r->left, r->top, r->right, r->bottom};
      const ScreenPoint doubleClick{::GetSystemMetrics(SM_CXDOUBLECLK),
                                    ::GetSystemMetrics(SM_CYDOUBLECLK)};
      if (trayLeftClick_.Release(MessagePosition(), icon, doubleClick, owner_.CommandBusy()))
        ::SetTimer(window_, kTrayClickTimer, ::GetDoubleClickTime(), nullptr);
      break;
    }
    case WM_LBUTTONDBLCLK:
      ::KillTimer(window_, kTrayClickTimer);
      trayLeftClick_.Drop();
      if (!owner_.ClickMayActivate()) {
        // During a start or a run the game keeps the foreground: the window comes back as the
        // tray menu's restore brings it, without activation, and should the foreground have
        // come to us on the way the game gets it back. Activated, it held every action back
        // (measured: nothing reached the game for 10 s, until the user clicked it).
        owner_.TakingForeground();
        PopUpRestoreClick();
        break;
      }
      Ic(toolkit::kNotifyIconDelete, applicationIcon_);
      owner_.RestoreWindows(true);
      break;
    case WM_RBUTTONUP: {
      owner_.TakingForeground();
      ::SetForegroundWindow(window_);
      POINT at{};
      ::GetCursorPos(&at);
      FPopUp.Popup(window_, at);
      owner_.HideApplicationWindow();
      ::PostMessageW(window_, WM_NULL, 0, 0);
      // Under Wine a menu dismissed by a click on the game leaves the foreground on this hidden
      // window (measured: nothing was sent for 12 s, until a second click on the game).
      owner_.GiveForegroundBack();
      break;
    }
    default:
      break;
  }
}

void FishingTray::TrayClick() {
  IconList.GetIcon(1, TrayIcon);
  Ic(toolkit::kNotifyIconModify, TrayIcon);
  FPopUp.Click(kPopUpStart);
  owner_.HideApplicationWindow();
}

void FishingTray::PopUpStartClick() {
  owner_.StartOrStop();
}

void FishingTray::PopUpRestoreClick() {
  Ic(toolkit::kNotifyIconDelete, applicationIcon_);
  // Neither window may take the foreground or the focus from what the user is in.
  owner_.RestoreWindows(false);
  owner_.GiveForegroundBack();
}

void FishingTray::PopUpExitClick() {
  Ic(toolkit::kNotifyIconDelete, applicationIcon_);
  owner_.Exit();
}

void FishingTray::PopUpStopAfterClick(UINT id, int minutes) {
  const std::optional<std::uint64_t> after =
      minutes > 0 ? std::optional<std::uint64_t>(minutes * 60'000ull) : std::nullopt;
  state_.Run.ChooseStopAfter(after, platform_.GetTickCount64());
  FPopUp.CheckChoice(id);
  UpdateTrayTip();
}

void FishingTray::ShowTrayPicture(int index) {
  IconList.GetIcon(index, TrayIcon);
  // Also where the run has begun or ended: the tip's timer follows it.
  Ic(toolkit::kNotifyIconModify, TrayIcon);
}

void FishingTray::NotifyRunEnded(std::wstring_view text) {
  if (!trayIconShown_)
    return;
  const RunFacts facts = state_.Run.Facts(platform_.GetTickCount64(), state_.Input.ActionsSent());
  toolkit::ShowBalloon(window_, branding::kTrayTip, RunEndedText(text, facts), shell_);
}

bool FishingTray::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TRAYNOTIFY:
      WMTrayNotify(lParam);
      return true;
    case WM_TIMER:
      if (wParam == kTrayClickTimer) {
        // Once: the command may pump messages for seconds. A click that meant to stop a run
        // that has ended meanwhile (Escape, the stop timer, the game gone) starts nothing.
        ::KillTimer(window_, kTrayClickTimer);
        if (trayLeftClick_.CarryOut(owner_.CommandBusy()))
          TrayClick();
        return true;
      }
      if (wParam == kTipTimer) {
        UpdateTrayTip();
        UpdateTipTimer();
        return true;
      }
      return false;
    case WM_COMMAND:
      return FPopUp.HandleCommand(wParam, lParam);
    default:
      // Explorer came back (or started late): icons it knew are gone, so ours is added again;
      // one it refused before is tried again. Refused now, the window comes back into view.
      if (message == toolkit::TaskbarCreatedMessage() && message != 0) {
        if (trayIconShown_ && !Ic(toolkit::kNotifyIconAdd, TrayIcon)) {
          trayRefused_ = true;
          owner_.ShowWindowInstead();
        } else if (trayRefused_) {
          GoToTray();
        }
        return true;
      }
      return false;
  }
}
