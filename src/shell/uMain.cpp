// The main window: its controls and handlers, its place beside the taskbar, the hotkey, the
// engine's user-interface seam, and what the tray asks of it.
#include "shell/uMain.h"

#include <shellapi.h>
#include <windowsx.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/status_texts.h"
#include "engine/uFishing.h"
#include "resources/resource_ids.h"
#include "shell/application_icon.h"
#include "shell/branding.h"
#include "shell/message_position.h"
#include "shell/monitor_areas.h"
#include "shell/placement.h"
#include "shell/shell_constants.h"
#include "shell/single_instance.h"
#include "shell/toolkit/theme.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// While our windows are shown: the foreground's look, which puts them back on top after
// another program came in front. Wine 8 reports no EVENT_SYSTEM_FOREGROUND to a WinEvent hook
// (measured: the hook was made, and four activations of other programs reported nothing), so
// the foreground is looked at; GetForegroundWindow is one server call.
constexpr UINT_PTR kTopTimer = 3;
constexpr UINT kTopTimerMs = 250;
// Once, a while after a display change: the window's place again, by the taskbar's new place.
constexpr UINT_PTR kPlaceTimer = 4;
constexpr UINT kPlaceTimerMs = 500;

// While a taken hotkey's key may still be down: its repeats are not presses of their own.
constexpr UINT_PTR kHotkeyReleaseTimer = 5;
// The tray's timers on this window come first; the window's own count on from kTopTimer.
static_assert(FishingTray::kTipTimer < kTopTimer && FishingTray::kTrayClickTimer < kTopTimer);

}  // namespace

TfMain::TfMain(toolkit::Application& application, Platform& platform, FishingState& state,
               TfHelper& helper, toolkit::ShellNotifyIconFunction shell)
    : application_(application),
      platform_(platform),
      state_(state),
      helper_(helper),
      command_(platform, *this, state),
      foreground_(platform, state, [this] { return command_.Starting(); }),
      hotkey_(platform),
      tray_(*this, platform, state, shell) {
  helper_.OnForegroundTaking = [this] { TakingForeground(); };
  helper_.OnForegroundDone = [this] { GiveForegroundBack(); };
}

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

  if (!tray_.Create(hwnd()))
    return false;
  // Without a hotkey (each combination held by another program) the program works on; the tip
  // says so.
  hotkey_.Register(reinterpret_cast<WindowHandle>(hwnd()));

  FormCreate();
  return true;
}

void TfMain::FormCreate() {
  SetDoubleBuffered(true);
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
  helper_.Show();
  application_.ProcessMessages();
  ::Sleep(1000);
  ::ShellExecuteW(nullptr, L"open", branding::kProgramPage, nullptr, nullptr, SW_SHOWNORMAL);
}

void TfMain::FCloseClick() {
  application_.Terminate();
}

void TfMain::FinishBeforeExit() {
  TFishing::FinishForExit(platform_, state_);
  hotkey_.Release();
  ::KillTimer(hwnd(), kHotkeyReleaseTimer);
  tray_.RemoveTrayIcon();
}

void TfMain::FMinMouseUp(const toolkit::MouseEvent&) {
  tray_.GoToTray();
}

void TfMain::StartOrStop() {
  if (JvImage_Button_Fishing.OnClick)
    JvImage_Button_Fishing.OnClick();
}

TrayLeftClick::Busy TfMain::CommandBusy() const {
  return command_.Current();
}

void TfMain::HideWindow() {
  Hide();
}

void TfMain::RestoreWindows(bool activate) {
  if (activate) {
    Show();
    ::ShowWindow(application_.Handle(), SW_SHOW);
    ::SetForegroundWindow(application_.Handle());
    SetFocus();
    return;
  }
  // Neither window may take the foreground or the focus from what the user is in.
  ShowNoActivate();
  ::ShowWindow(application_.Handle(), SW_SHOWNA);
}

void TfMain::ShowWindowInstead() {
  ShowNoActivate();
}

void TfMain::HideApplicationWindow() {
  ::ShowWindow(application_.Handle(), SW_HIDE);
}

void TfMain::Exit() {
  application_.Terminate();
}

const wchar_t* TfMain::HotkeyName() const {
  const HotkeyCombination* hotkey = hotkey_.Active();
  return hotkey != nullptr ? hotkey->name : nullptr;
}

void TfMain::SetStatus(std::wstring_view text) {
  Label_Status_Info.SetText(text);
}

void TfMain::ProcessMessages() {
  application_.ProcessMessages();
}

void TfMain::ShowTrayPicture(int index) {
  tray_.ShowTrayPicture(index);
}

void TfMain::KeepWindowsOnTop() {
  // No activation: the game keeps the focus the start gave it.
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const HWND help = helper_.hwnd();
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
  const HWND help = helper_.hwnd();
  const bool helpShown = help != nullptr && ::IsWindowVisible(help);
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
  tray_.NotifyRunEnded(text);
}

LRESULT TfMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tray icon's callback, the tray's timers, its menu's commands, the taskbar's return.
  if (tray_.OnMessage(message, wParam, lParam))
    return 0;
  switch (message) {
    case WM_TIMER:
      if (wParam == kPlaceTimer) {
        ::KillTimer(hwnd(), kPlaceTimer);
        KeepOnScreen();
        return 0;
      }
      if (wParam == kTopTimer) {
        WatchForeground();
        return 0;
      }
      if (wParam == kHotkeyReleaseTimer) {
        if (hotkey_.Poll())
          ::KillTimer(hwnd(), kHotkeyReleaseTimer);
        return 0;
      }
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
        tray_.PopUpRestoreClick();
        return 0;
      }
      break;
  }
  return Form::OnMessage(message, wParam, lParam);
}
