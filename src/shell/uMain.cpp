// The main window: its controls and handlers, its place beside the taskbar, the tray icon and
// its menu, and the engine's user-interface seam.
#include "shell/uMain.h"

#include <shellapi.h>
#include <windowsx.h>

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/run_text.h"
#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "resources/resource_ids.h"
#include "shell/branding.h"
#include "shell/monitor_areas.h"
#include "shell/placement.h"
#include "shell/shell_constants.h"
#include "shell/single_instance.h"
#include "shell/stop_after_choices.h"
#include "shell/toolkit/theme.h"
#include "shell/toolkit/tray.h"
#include "shell/uHelpForm.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Command ids of the tray menu's items.
constexpr UINT kPopUpStart = 1;
constexpr UINT kPopUpRestore = 2;
constexpr UINT kPopUpExit = 3;

// The tray tip's refresh while the program runs: the run's time moves on by the second.
constexpr UINT_PTR kTipTimer = 1;
constexpr UINT kTipTimerMs = 1000;
// The timer that holds a tray click back until it is known not to begin a double click.
constexpr UINT_PTR kTrayClickTimer = 2;
// While our windows are shown: the foreground's look, which puts them back on top after
// another program came in front. Wine 8 reports no EVENT_SYSTEM_FOREGROUND to a WinEvent hook
// (measured: the hook was made, and four activations of other programs reported nothing), so
// the foreground is looked at; GetForegroundWindow is one server call.
constexpr UINT_PTR kTopTimer = 3;
constexpr UINT kTopTimerMs = 250;
// Once, a while after a display change: the window's place again, by the taskbar's new place.
constexpr UINT_PTR kPlaceTimer = 4;
constexpr UINT kPlaceTimerMs = 500;

// Where the pointer was when the message being handled was posted: a press or a tray
// callback judged where it was made, not where the pointer has gone since.
ScreenPoint MessagePosition() {
  const DWORD at = ::GetMessagePos();
  return ScreenPoint{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}
// While a taken hotkey's key may still be down: its repeats are not presses of their own.
constexpr UINT_PTR kHotkeyReleaseTimer = 5;

// The icon is the program's own resource: it is missing only from a broken build, and then the
// class shows the system's default icon and the tray's delete, which ignores the icon, works.
HICON LoadApplicationIcon(int width, int height, UINT flags) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP),
                                         IMAGE_ICON, width, height, flags));
}

}  // namespace

TfMain::TfMain(toolkit::Application& application, Platform& platform, FishingState& state,
               toolkit::ShellNotifyIconFunction shell)
    : application_(application),
      platform_(platform),
      state_(state),
      command_(platform, *this, state),
      shell_(shell),
      foreground_(platform, state, [this] { return command_.Starting(); }),
      hotkey_(platform) {}

bool TfMain::Create() {
  // Shared icons for the class: the system owns them.
  const HICON big = LoadApplicationIcon(0, 0, LR_DEFAULTSIZE | LR_SHARED);
  const HICON small = LoadApplicationIcon(::GetSystemMetrics(SM_CXSMICON),
                                          ::GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  // WS_EX_APPWINDOW: this window, not the application window, has the taskbar button.
  return CreateForm(FormStyle{L"TfMain", branding::kCaption, SIZE{kWidth, kHeight}, kWindowColor,
                              nullptr, WS_EX_APPWINDOW, big, small});
}

bool TfMain::OnCreate() {
  // Everything made here is made once: a part that cannot be made fails the start-up rather
  // than leave a window without its pictures, status line or tray. They fail only without GDI
  // or USER resources left, or in a build without its artwork.
  if (!Image_Form.picture.Load(IDB_FORM) || !JvImage_Button_Fishing.picture.Load(IDB_BUTTON) ||
      !JvImage_Button_Fishing.hoverPicture.Load(IDB_BUTTON_HOVER) ||
      !JvImage1.picture.Load(IDB_STATUS_STRIP)) {
    return false;
  }
  Image_Caption.OnMouseDown = [this](const toolkit::MouseEvent& e) { Image_CaptionMouseDown(e); };
  JvImage_Button_Fishing.OnClick = [this] { JvImage_Button_FishingClick(); };
  JvImage1.stretch = true;
  JvImage_Help.OnClick = [this] { JvImage_HelpClick(); };
  FMin.OnMouseUp = [this](const toolkit::MouseEvent& e) { FMinMouseUp(e); };
  FClose.OnClick = [this] { FCloseClick(); };
  AddControl(Image_Form);
  AddControl(Image_Caption);
  AddControl(JvImage_Button_Fishing);
  AddControl(JvImage1);
  AddControl(JvImage_Help);
  AddControl(FMin);
  AddControl(FClose);

  statusFont_ = toolkit::CreateBoldFont(L"Tahoma", 9);
  // Under visual styles the strip shows through the text; the classic theme fills the
  // label with the window colour.
  const std::optional<COLORREF> labelBackground =
      toolkit::VisualStylesActive() ? std::nullopt : std::optional<COLORREF>(kWindowColor);
  if (!Label_Status_Info.Create(hwnd(), POINT{8, 80}, status::kStopped, statusFont_.get()) ||
      !Label_Status_Info.SetColors(RGB(255, 255, 255), labelBackground)) {
    return false;
  }
  AddChild(Label_Status_Info);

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
  // Without a hotkey (each combination held by another program) the program works on; the tip
  // says so.
  hotkey_.Register(reinterpret_cast<WindowHandle>(hwnd()));
  applicationIcon_.reset(LoadApplicationIcon(0, 0, LR_DEFAULTSIZE));

  FormCreate();
  return true;
}

void TfMain::FormCreate() {
  SetDoubleBuffered(true);
  TrayIcon.reset();
  ::SetWindowPos(hwnd(), nullptr, 0, 0, kWidth, kHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  MoveTo(PlaceBesideTaskbar());
  placedBesideTaskbar_ = true;
}

placement::Point TfMain::PlaceBesideTaskbar() const {
  placement::Rect taskbar;
  if (const HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr)) {
    RECT r{};
    if (::GetWindowRect(tray, &r))
      taskbar = placement::Rect{r.left, r.top, r.right, r.bottom};
  }
  return placement::BesideTaskbar(taskbar, ::GetSystemMetrics(SM_CYVIRTUALSCREEN),
                                  ::GetSystemMetrics(SM_CXSCREEN), kWidth, kHeight);
}

void TfMain::MoveTo(placement::Point at) {
  ::SetWindowPos(hwnd(), nullptr, at.left, at.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfMain::KeepOnScreen() {
  RECT r{};
  if (!::GetWindowRect(hwnd(), &r))
    return;
  const std::vector<placement::Rect> monitors = MonitorWorkAreas();
  if (const std::optional<placement::Point> to =
          placement::BackOnScreen(placement::Rect{r.left, r.top, r.right, r.bottom}, monitors,
                                  PlaceBesideTaskbar(), placedBesideTaskbar_)) {
    MoveTo(*to);
    placedBesideTaskbar_ = true;
  }
}

void TfMain::Close() {
  application_.Terminate();
}

void TfMain::Run() {
  application_.Run(*this);
  FinishBeforeExit();
}

void TfMain::Image_CaptionMouseDown(const toolkit::MouseEvent&) {
  RECT before{};
  ::GetWindowRect(hwnd(), &before);
  BeginMove();
  RECT after{};
  // Moved by the user: it stays where it was put across display changes.
  if (::GetWindowRect(hwnd(), &after) && (after.left != before.left || after.top != before.top))
    placedBesideTaskbar_ = false;
  GiveForegroundBack();
}

void TfMain::TakingForeground() {
  foreground_.Taking();
}

void TfMain::GiveForegroundBack() {
  foreground_.GiveBack();
}

void TfMain::JvImage_Button_FishingClick() {
  ++commandsRunning_;
  command_.Invoke();
  --commandsRunning_;
}

bool TfMain::ClickMayActivate() const {
  return !state_.FishingActive.load() && commandsRunning_ == 0;
}

bool TfMain::PressStartsAMove(ScreenPoint press) const {
  POINT at{press.x, press.y};
  ::ScreenToClient(hwnd(), &at);
  // The title bar's zones lie over the caption picture.
  return Image_Caption.Contains(at) && !JvImage_Help.Contains(at) && !FMin.Contains(at) &&
         !FClose.Contains(at);
}

void TfMain::JvImage_HelpClick() {
  // The help window takes the foreground, which the click on this window left with the game.
  TakingForeground();
  if (fHelper != nullptr)
    fHelper->Show();
  application_.ProcessMessages();
  ::Sleep(1000);
  ::ShellExecuteW(nullptr, L"open", branding::kProgramPage, nullptr, nullptr, SW_SHOWNORMAL);
}

void TfMain::FCloseClick() {
  application_.Terminate();
}

// A copy into TrayIcon fails only without GDI handles left; the shell is then handed no
// picture and shows the icon blank until the next copy.
bool TfMain::Ic(int n, const toolkit::Icon& Icon) {
  const std::wstring tip = TrayTip();
  const bool taken = toolkit::NotifyIcon(n, hwnd(), WM_TRAYNOTIFY, Icon.get(), tip, shell_);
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

void TfMain::UpdateTipTimer() {
  const bool wanted = trayIconShown_ && state_.FishingActive.load();
  if (wanted == tipTimerOn_)
    return;
  if (wanted) {
    tipTimerOn_ = ::SetTimer(hwnd(), kTipTimer, kTipTimerMs, nullptr) != 0;
  } else {
    ::KillTimer(hwnd(), kTipTimer);
    tipTimerOn_ = false;
  }
}

void TfMain::FinishBeforeExit() {
  TFishing::FinishForExit(platform_, state_);
  hotkey_.Release();
  ::KillTimer(hwnd(), kTipTimer);
  tipTimerOn_ = false;
  ::KillTimer(hwnd(), kHotkeyReleaseTimer);
  RemoveTrayIcon();
}

void TfMain::RemoveTrayIcon() {
  if (trayIconShown_)
    Ic(toolkit::kNotifyIconDelete, applicationIcon_);
}

std::wstring TfMain::TrayTip() const {
  const RunFacts facts = state_.Run.Facts(platform_.GetTickCount64(), state_.Input.ActionsSent());
  const HotkeyCombination* hotkey = hotkey_.Active();
  return TrayTipText(branding::kTrayTip, facts, hotkey != nullptr ? hotkey->name : nullptr);
}

void TfMain::UpdateTrayTip() {
  if (!trayIconShown_)
    return;
  std::wstring tip = TrayTip();
  if (tip == handedTip_)
    return;
  toolkit::SetTip(hwnd(), tip, shell_);
  handedTip_ = std::move(tip);
}

void TfMain::FMinMouseUp(const toolkit::MouseEvent&) {
  GoToTray();
}

void TfMain::GoToTray() {
  IconList.GetIcon(state_.FishingActive ? 1 : 0, TrayIcon);
  // Hidden without an icon, the program would leave the user nothing to click (no
  // notification area yet, or a shell that refuses): the window stays until the taskbar
  // comes.
  trayRefused_ = !Ic(toolkit::kNotifyIconAdd, TrayIcon);
  if (!trayRefused_)
    Hide();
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
void TfMain::WMTrayNotify(LPARAM lParam) {
  switch (lParam) {
    case WM_LBUTTONDOWN:
      trayLeftClick_.Press(MessagePosition());
      break;
    case WM_LBUTTONUP: {
      std::optional<WindowRect> icon;
      if (const std::optional<RECT> r = toolkit::NotifyIconRect(hwnd()))
        icon = WindowRect{r->left, r->top, r->right, r->bottom};
      const ScreenPoint doubleClick{::GetSystemMetrics(SM_CXDOUBLECLK),
                                    ::GetSystemMetrics(SM_CYDOUBLECLK)};
      if (trayLeftClick_.Release(MessagePosition(), icon, doubleClick, command_.Current()))
        ::SetTimer(hwnd(), kTrayClickTimer, ::GetDoubleClickTime(), nullptr);
      break;
    }
    case WM_LBUTTONDBLCLK:
      ::KillTimer(hwnd(), kTrayClickTimer);
      trayLeftClick_.Drop();
      if (!ClickMayActivate()) {
        // During a start or a run the game keeps the foreground: the window comes back as the
        // tray menu's restore brings it, without activation, and should the foreground have
        // come to us on the way the game gets it back. Activated, it held every action back
        // (measured: nothing reached the game for 10 s, until the user clicked it).
        TakingForeground();
        PopUpRestoreClick();
        break;
      }
      Ic(toolkit::kNotifyIconDelete, applicationIcon_);
      Show();
      ::ShowWindow(application_.Handle(), SW_SHOW);
      ::SetForegroundWindow(application_.Handle());
      SetFocus();
      break;
    case WM_RBUTTONUP: {
      TakingForeground();
      ::SetForegroundWindow(hwnd());
      POINT at{};
      ::GetCursorPos(&at);
      FPopUp.Popup(hwnd(), at);
      ::ShowWindow(application_.Handle(), SW_HIDE);
      ::PostMessageW(hwnd(), WM_NULL, 0, 0);
      // Under Wine a menu dismissed by a click on the game leaves the foreground on this hidden
      // window (measured: nothing was sent for 12 s, until a second click on the game).
      GiveForegroundBack();
      break;
    }
    default:
      break;
  }
}

void TfMain::TrayClick() {
  IconList.GetIcon(1, TrayIcon);
  Ic(toolkit::kNotifyIconModify, TrayIcon);
  FPopUp.Click(kPopUpStart);
  ::ShowWindow(application_.Handle(), SW_HIDE);
}

void TfMain::PopUpStartClick() {
  if (JvImage_Button_Fishing.OnClick)
    JvImage_Button_Fishing.OnClick();
}

void TfMain::PopUpRestoreClick() {
  Ic(toolkit::kNotifyIconDelete, applicationIcon_);
  // Neither window may take the foreground or the focus from what the user is in.
  ShowNoActivate();
  ::ShowWindow(application_.Handle(), SW_SHOWNA);
  GiveForegroundBack();
}

void TfMain::PopUpExitClick() {
  Ic(toolkit::kNotifyIconDelete, applicationIcon_);
  application_.Terminate();
}

void TfMain::PopUpStopAfterClick(UINT id, int minutes) {
  const std::optional<std::uint64_t> after =
      minutes > 0 ? std::optional<std::uint64_t>(minutes * 60'000ull) : std::nullopt;
  state_.Run.ChooseStopAfter(after, platform_.GetTickCount64());
  FPopUp.CheckChoice(id);
  UpdateTrayTip();
}

void TfMain::SetStatus(std::wstring_view text) {
  Label_Status_Info.SetText(text);
}

void TfMain::ProcessMessages() {
  application_.ProcessMessages();
}

void TfMain::ShowTrayPicture(int index) {
  IconList.GetIcon(index, TrayIcon);
  // Also where the run has begun or ended: the tip's timer follows it.
  Ic(toolkit::kNotifyIconModify, TrayIcon);
}

void TfMain::KeepWindowsOnTop() {
  // No activation: the game keeps the focus the start gave it.
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const HWND help = fHelper != nullptr ? fHelper->hwnd() : nullptr;
  const bool helpShown = help != nullptr && ::IsWindowVisible(help);
  // Wine's X driver raises a window only while no shown window stands before it in Wine's
  // order, and the help window, owned by this one, always stands before it (measured: moving
  // this window alone, or both in either order, raised at most the help window). So the help
  // window steps aside for the moment this window is placed, and is shown again on top.
  if (helpShown)
    ::SetWindowPos(help, nullptr, 0, 0, 0, 0, kFlags | SWP_NOZORDER | SWP_HIDEWINDOW);
  ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kFlags);
  if (helpShown)
    ::SetWindowPos(help, HWND_TOPMOST, 0, 0, 0, 0, kFlags | SWP_SHOWWINDOW);
}

void TfMain::WatchForeground() {
  const bool helpShown = fHelper != nullptr && ::IsWindowVisible(fHelper->hwnd());
  if (!::IsWindowVisible(hwnd()) && !helpShown) {
    ::KillTimer(hwnd(), kTopTimer);
    topTimerOn_ = false;
    return;
  }
  const HWND front = ::GetForegroundWindow();
  if (front == lastForeground_)
    return;
  lastForeground_ = front;
  DWORD process = 0;
  ::GetWindowThreadProcessId(front, &process);
  if (front != nullptr && process != ::GetCurrentProcessId())
    KeepWindowsOnTop();
}

void TfMain::Synchronize(const std::function<void()>& step) {
  application_.Synchronize(step);
}

void TfMain::Post(std::function<void()> step) {
  application_.Post(std::move(step));
}

void TfMain::NotifyRunEnded(std::wstring_view text) {
  if (!trayIconShown_)
    return;
  const RunFacts facts = state_.Run.Facts(platform_.GetTickCount64(), state_.Input.ActionsSent());
  toolkit::ShowBalloon(hwnd(), branding::kTrayTip, RunEndedText(text, facts), shell_);
}

LRESULT TfMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TRAYNOTIFY:
      WMTrayNotify(lParam);
      return 0;
    case WM_TIMER:
      if (wParam == kTrayClickTimer) {
        // Once: the command may pump messages for seconds. A click that meant to stop a run
        // that has ended meanwhile (Escape, the stop timer, the game gone) starts nothing.
        ::KillTimer(hwnd(), kTrayClickTimer);
        if (trayLeftClick_.CarryOut(command_.Current()))
          TrayClick();
        return 0;
      }
      if (wParam == kPlaceTimer) {
        ::KillTimer(hwnd(), kPlaceTimer);
        KeepOnScreen();
        return 0;
      }
      if (wParam == kTopTimer) {
        WatchForeground();
        return 0;
      }
      if (wParam == kTipTimer) {
        UpdateTrayTip();
        UpdateTipTimer();
        return 0;
      }
      if (wParam == kHotkeyReleaseTimer) {
        if (hotkey_.Poll())
          ::KillTimer(hwnd(), kHotkeyReleaseTimer);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (FPopUp.HandleCommand(wParam, lParam))
        return 0;
      break;
    case WM_HOTKEY:
      // The fishing button's own command, which brings the game in front as a click does; no
      // window of ours takes the foreground on the way.
      // A repeat of the key held since the last one taken changes nothing: a start is never
      // cancelled, nor a stop undone, by the key still being down.
      if (wParam == FishingHotkey::kId && hotkey_.Take()) {
        ::SetTimer(hwnd(), kHotkeyReleaseTimer, FishingHotkey::kReleasePollMs, nullptr);
        JvImage_Button_FishingClick();
      }
      return 0;
    case WM_MOUSEACTIVATE:
      // During a start and a run the game keeps the foreground: a click here that took it
      // (the second press of the double click that starts a run lands while the start
      // searches, after it brought the game in front) would hold every action back until
      // the user clicked the game again. The click itself is handled as ever.
      if (!ClickMayActivate()) {
        // Except a press that starts a move: Wine's move loop on a window the press did not
        // activate missed the drag in 2 of 5 tries. That window takes the foreground on loan,
        // and the drag's end gives it back.
        // Judged where the press was made: one queued through the start's waits is handled
        // after the pointer has gone elsewhere.
        const ScreenPoint press = lastHitTest_.value_or(MessagePosition());
        lastHitTest_.reset();
        if (!PressStartsAMove(press))
          return MA_NOACTIVATE;
        TakingForeground();
      }
      lastHitTest_.reset();
      break;
    case WM_NCHITTEST:
      lastHitTest_ = ScreenPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      break;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE)
        foreground_.ProgramDeactivated();
      break;
    case WM_SHOWWINDOW:
      // Shown: our windows are watched over for as long as one of them is.
      if (wParam != FALSE && !topTimerOn_)
        topTimerOn_ = ::SetTimer(hwnd(), kTopTimer, kTopTimerMs, nullptr) != 0;
      break;
    case WM_DISPLAYCHANGE:
      state_.DisplayChanges.fetch_add(1);
      KeepOnScreen();
      // Once more when the taskbar has followed the change, which it may do after this.
      ::SetTimer(hwnd(), kPlaceTimer, kPlaceTimerMs, nullptr);
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA)
        KeepOnScreen();
      break;
    case WM_ENDSESSION:
      // The session ends the process without the message loop's return.
      if (wParam != FALSE)
        FinishBeforeExit();
      return 0;
    default:
      // A second start of the program asks this copy to come back into view.
      if (message == SingleInstance::BringBackMessage() && message != 0) {
        PopUpRestoreClick();
        return 0;
      }
      // Explorer came back (or started late): icons it knew are gone, so ours is added again;
      // one it refused before is tried again. Refused now, the window comes back into view.
      if (message == toolkit::TaskbarCreatedMessage() && message != 0) {
        if (trayIconShown_ && !Ic(toolkit::kNotifyIconAdd, TrayIcon)) {
          trayRefused_ = true;
          ShowNoActivate();
        } else if (trayRefused_) {
          GoToTray();
        }
        return 0;
      }
      break;
  }
  return Form::OnMessage(message, wParam, lParam);
}
