// The help window: its controls, its text, its placement and its moving.
#include "shell/uHelpForm.h"

#include <string>

#include "resources/resource_ids.h"
#include "shell/branding.h"
#include "shell/monitor_areas.h"
#include "shell/placement.h"
#include "shell/shell_constants.h"

namespace {

// The caption's width of 434 and the memo's right and bottom edges, 434 and 382, repeat these
// numbers, so a new size has to be carried through to them.
constexpr SIZE kClientSize{434, 382};

}  // namespace

bool TfHelper::Create(HWND owner) {
  return CreateForm(FormStyle{L"TfHelper", L"fHelper", kClientSize, kWindowColor, owner});
}

// Runs while the window is being created, with hwnd() already bound; returning false makes Create
// fail.
bool TfHelper::OnCreate() {
  // Made once, as the main window's parts are: one that cannot be made fails the start-up.
  if (!Image_Caption.picture.Load(IDB_HELP_CAPTION) || !Image1.picture.Load(IDB_HELP_CLOSE) ||
      !Image2.picture.Load(IDB_HELP_TITLE)) {
    return false;
  }
  Image_Caption.stretch = true;
  Image_Caption.OnMouseDown = [this](const toolkit::MouseEvent& e) { Image_CaptionMouseDown(e); };
  Image1.OnClick = [this] { Image1Click(); };
  Image2.OnMouseDown = [this](const toolkit::MouseEvent& e) { Image2MouseDown(e); };
  // The caption goes in first because it spans the full width, and the cross (x 404 to 426) and
  // the title picture (x 0 to 105) lie over it.
  AddControl(Image_Caption);
  AddControl(Image1);
  AddControl(Image2);

  // Held in a member because the memo is handed only the raw handle.
  memoFont_ = toolkit::CreateBoldFont(L"Tahoma", 11);
  if (!Memo_Helper.Create(hwnd(), RECT{0, 24, 434, 382}, memoFont_.get()) ||
      !Memo_Helper.SetColors(RGB(255, 255, 255), kWindowColor)) {
    return false;
  }
  AddChild(Memo_Helper);

  // Comes after the memo's creation, since it writes straight into that control.
  FormCreate();
  return true;
}

void TfHelper::FormCreate() {
  const std::wstring tab = L"\t";
  Memo_Helper.AppendLine(L"Запуск программы:");
  Memo_Helper.AppendLine(L"\tТема рабочего стола Windows, должна быть - Классическая.");
  Memo_Helper.AppendLine(L"\tВы должны находиться в море.");
  Memo_Helper.AppendLine(L"\tНаживка должна быть выбрана.");
  Memo_Helper.AppendLine(L"\tНажать кнопку рыбалки.");
  Memo_Helper.AppendLine(L"\t*Игра должна быть в оконном режиме!");
  Memo_Helper.AppendLine(L"");
  Memo_Helper.AppendLine(L"Остановка программы:");
  Memo_Helper.AppendLine(L"\tУдерживайте клавишу ESCAPE");
  Memo_Helper.AppendLine(L"");
  Memo_Helper.AppendLine(L"Наш сайт:");
  Memo_Helper.AppendLine(tab + branding::kWebSite);
  Memo_Helper.AppendLine(L"");
  Memo_Helper.AppendLine(L"Skype:");
  Memo_Helper.AppendLine(tab + branding::kMessengerContact);
  Memo_Helper.AppendLine(L"");
  Memo_Helper.AppendLine(L"Страница программы:");
  Memo_Helper.AppendLine(tab + branding::kProgramPage);
}

void TfHelper::Show() {
  if (!placed_) {
    Centre();
    placed_ = true;
  }
  Form::Show();
}

void TfHelper::Centre() {
  RECT outer{};
  ::GetWindowRect(hwnd(), &outer);
  const placement::Point at = placement::CentredOnDesktop(
      ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
      ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN),
      outer.right - outer.left, outer.bottom - outer.top);
  ::SetWindowPos(hwnd(), nullptr, at.left, at.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfHelper::KeepOnScreen() {
  RECT r{};
  if (!placed_ || !::GetWindowRect(hwnd(), &r))
    return;
  if (!placement::OnMonitors(placement::Rect{r.left, r.top, r.right, r.bottom}, MonitorWorkAreas()))
    Centre();
}

// The window closes first, so the foreground is handed on only once this window is done with it.
void TfHelper::Image1Click() {
  Close();
  ForegroundDone();
}

void TfHelper::Image_CaptionMouseDown(const toolkit::MouseEvent&) {
  BeginMove();
  ForegroundDone();
}

void TfHelper::Image2MouseDown(const toolkit::MouseEvent&) {
  BeginMove();
  ForegroundDone();
}

void TfHelper::ForegroundDone() {
  // Calling an empty std::function throws, so an unset handler is skipped.
  if (OnForegroundDone)
    OnForegroundDone();
}

LRESULT TfHelper::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The memo is the window's only control that takes the keyboard focus.
  if (message == WM_MOUSEACTIVATE && OnForegroundTaking)
    OnForegroundTaking();
  if (message == WM_DISPLAYCHANGE || (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA)) {
    KeepOnScreen();
  }
  if (message == WM_SETFOCUS) {
    ::SetFocus(Memo_Helper.hwnd());
    return 0;
  }
  return Form::OnMessage(message, wParam, lParam);
}
