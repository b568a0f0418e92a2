// The tray side of the end-to-end driver. Windows-only, test side.
#include "driver/tray_driver.h"

#include <shellapi.h>

#include <stdexcept>
#include <vector>

#include "driver/desktop.h"
#include "driver/screen.h"
#include "driver/wait.h"
#include "shell/branding.h"

namespace e2e {
namespace {

// Plays the desktop's part in a tray test: it posts the messages a shell would send, clicks menus
// and windows through the pointer, and judges the outcome from screen pixels and window state. The
// icon itself is not queried; the pixels of its frame are sampled, sorted into shades and counted
// to give a picture. The waits wrap a one-shot read in WaitFor, which pumps this thread's messages
// between tries. FisherSession ties the pieces together: it starts the optional simulator before
// the program and keeps the main window handle that its clicks aim at.
constexpr UINT kTrayNotify = WM_USER + 1;
constexpr UINT kTrayIconId = 1;

enum class Shade { kRed, kGreen, kOther };

// The artwork's frames are RGB(226, 38, 32) and RGB(44, 206, 72); the taskbar's scaling
// keeps them, but leave room for a blend at the edge.
Shade ShadeOf(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  if (colour == CLR_INVALID)
    return Shade::kOther;
  // The two ranges cannot overlap, since red needs at least 160 in the red channel and green at
  // most 120, so the order of the tests does not matter.
  if (r >= 160 && g <= 100 && b <= 100)
    return Shade::kRed;
  if (g >= 150 && r <= 120 && b <= 140)
    return Shade::kGreen;
  return Shade::kOther;
}

// The outermost ring of the icon area: the frame of the scaled picture.
std::vector<COLORREF> FrameRing() {
  std::vector<COLORREF> ring;
  const RECT a = TrayIconArea();
  for (int x = a.left; x < a.right; ++x) {
    ring.push_back(ScreenPixel(x, a.top));
    ring.push_back(ScreenPixel(x, a.bottom - 1));
  }
  // The rows above already hold the corners, so the columns start one pixel in and end one short;
  // a 16 x 16 area gives 32 + 28 = 60 pixels, each taken once.
  for (int y = a.top + 1; y < a.bottom - 1; ++y) {
    ring.push_back(ScreenPixel(a.left, y));
    ring.push_back(ScreenPixel(a.right - 1, y));
  }
  return ring;
}

// Carries the filter into the enumeration callback and the matches out, as EnumWindows passes on
// just one LPARAM.
struct EnumQuery {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<EnumQuery*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == query->processId)
    query->windows.push_back(window);
  return TRUE;
}

BOOL CALLBACK FindStatusChild(HWND child, LPARAM param) {
  wchar_t className[64] = {};
  ::GetClassNameW(child, className, 64);
  if (::lstrcmpiW(className, L"Static") != 0)
    return TRUE;
  wchar_t text[256] = {};
  // A Static without text is passed over, so the search goes on to the first one that has some;
  // longer text is cut to 255 characters.
  if (::GetWindowTextW(child, text, 256) == 0)
    return TRUE;
  *reinterpret_cast<std::wstring*>(param) = text;
  return FALSE;
}

HWND VisiblePopupMenu() {
  // Each hit becomes the starting point of the next search, so a hidden menu window does not mask
  // a visible one behind it.
  for (HWND menu = ::FindWindowW(L"#32768", nullptr); menu != nullptr;
       menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    if (::IsWindowVisible(menu))
      return menu;
  }
  return nullptr;
}

}  // namespace

RECT TrayIconArea() {
  RECT bar{0, 1060, 1920, 1080};
  if (const HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr))
    ::GetWindowRect(taskbar, &bar);
  const int size = bar.bottom - bar.top - 4;
  return RECT{bar.right - 2 - size, bar.bottom - 2 - size, bar.right - 2, bar.bottom - 2};
}

POINT TrayIconCentre() {
  const RECT a = TrayIconArea();
  // For 1902 and 1918 the sum halves to 1910, and the 1 taken off gives 1909, the left of the two
  // middle pixels, as the right edge is exclusive.
  return POINT{(a.left + a.right) / 2 - 1, (a.top + a.bottom) / 2 - 1};
}

const char* ToString(TrayPicture picture) {
  switch (picture) {
    case TrayPicture::kAbsent:
      return "absent";
    case TrayPicture::kIdle:
      return "idle (red frame)";
    case TrayPicture::kActive:
      return "active (green frame)";
    case TrayPicture::kUnknown:
      return "unknown";
  }
  return "?";
}

TrayPicture ReadTrayPicture() {
  const std::vector<COLORREF> ring = FrameRing();
  // With a 60-pixel ring a frame needs 45 pixels of its shade (45 * 4 = 60 * 3) and none of the
  // other; a ring holding both shades ends as unknown.
  size_t red = 0, green = 0;
  bool uniform = true;
  for (const COLORREF colour : ring) {
    red += ShadeOf(colour) == Shade::kRed;
    green += ShadeOf(colour) == Shade::kGreen;
    uniform = uniform && colour == ring.front();
  }
  // Most of the ring in one colour is a frame; a ring of the taskbar's one colour is no icon.
  if (red * 4 >= ring.size() * 3 && green == 0)
    return TrayPicture::kIdle;
  if (green * 4 >= ring.size() * 3 && red == 0)
    return TrayPicture::kActive;
  if (uniform && red == 0 && green == 0)
    return TrayPicture::kAbsent;
  return TrayPicture::kUnknown;
}

bool WaitForTrayPicture(TrayPicture expected, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return ReadTrayPicture() == expected; }, timeout);
}

void PostTrayCallback(HWND window, UINT mouseMessage) {
  // The mouse message travels in lParam, so WM_LBUTTONUP arrives there as 0x0202.
  Post(window, kTrayNotify, kTrayIconId, static_cast<LPARAM>(mouseMessage));
}

void BroadcastTaskbarCreated(DWORD processId) {
  // Registering the same string gives the same number in every process of the session, so the
  // value posted here is the one another program gets for that name.
  const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
  EnumQuery query{processId, {}};
  ::EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&query));
  for (const HWND window : query.windows)
    Post(window, taskbarCreated);
}

void DropTrayIcon(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kTrayIconId;
  ::Shell_NotifyIconW(NIM_DELETE, &data);
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  return point;
}

HWND WaitForPopupMenu(std::chrono::milliseconds timeout) {
  HWND menu = nullptr;
  // The last try assigns menu too, so after a timeout it is nullptr and the result of the wait can
  // be ignored.
  WaitFor([&] { return (menu = VisiblePopupMenu()) != nullptr; }, timeout);
  return menu;
}

bool WaitForNoPopupMenu(std::chrono::milliseconds timeout) {
  return WaitFor([] { return VisiblePopupMenu() == nullptr; }, timeout);
}

void ChooseMenuItem(HWND menu, int index, int itemCount, Button button) {
  const RECT r = WindowRectOf(menu);
  // Items share the height inside the frame evenly; aim at the middle of the item's band.
  const int height = r.bottom - r.top;
  // Multiplying before dividing keeps the rounding loss below one pixel: with height 60 and 3
  // items, index 1 gives 60 * 3 / 6 = 30, the middle of the band 20..40.
  const int y = r.top + height * (2 * index + 1) / (2 * itemCount);
  Click((r.left + r.right) / 2, y, button);
}

HWND WaitForMainWindow(const Process& program, std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = FindProcessWindow(program.Id(), nullptr, branding::kCaption);
        return found != nullptr && ::IsWindowVisible(found);
      },
      timeout);
  return found;
}

bool IsForeground(HWND window) {
  return ::GetForegroundWindow() == window;
}

bool HasFocus(HWND window) {
  // GetFocus would answer just for the calling thread's queue, so the focus is asked of the
  // window's own thread; the call fails unless cbSize is set first.
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
    return false;
  return info.hwndFocus == window || ::IsChild(window, info.hwndFocus);
}

std::wstring StatusText(HWND mainWindow) {
  std::wstring text;
  ::EnumChildWindows(mainWindow, FindStatusChild, reinterpret_cast<LPARAM>(&text));
  return text;
}

bool WaitForStatus(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return StatusText(mainWindow) == text; }, timeout);
}

bool StatusStaysFor(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds duration,
                    std::wstring* other) {
  std::wstring seen;
  // The wait is for the opposite: a differing text ends it early, and running into the timeout is
  // the success. On a change, seen holds the text that ended the wait.
  const bool changed = WaitFor(
      [&] {
        seen = StatusText(mainWindow);
        return seen != text;
      },
      duration);
  if (changed && other != nullptr)
    *other = seen;
  return !changed;
}

int CountTopWindows(const wchar_t* className) {
  int count = 0;
  for (HWND window = ::FindWindowW(className, nullptr); window != nullptr;
       window = ::FindWindowExW(nullptr, window, className, nullptr)) {
    ++count;
  }
  return count;
}

FisherSession::FisherSession(Game game) {
  ParkPointer();
  if (game == Game::kPresent) {
    game_ = Simulator::Launch();
    game_->SetAllProbesIdle();
  }
  program_ = Process::Start(ProgramBesideMe(L"quillfen_fisher.exe"));
  main_ = WaitForMainWindow(program_, std::chrono::seconds(10));
  // A throw from here still destroys the members already built, so ending the started processes
  // does not depend on a finished constructor.
  if (main_ == nullptr)
    throw std::runtime_error("quillfen_fisher.exe showed no main window");
}

void FisherSession::ClickClient(int x, int y, Button button) const {
  const POINT at = ClientToScreenPoint(main_, x, y);
  Click(at.x, at.y, button);
}

void FisherSession::ClickFishingButton() const {
  ClickClient(99, 50);
}

bool FisherSession::ClickMinimiseZone(Button button) const {
  // The zone spans client 163..177 x 6..20; its columns from 175 on lie under the close zone.
  const POINT at = ClientToScreenPoint(main_, 168, 13);
  Click(at.x, at.y, button);
  return WaitFor([&] { return !::IsWindowVisible(main_); }, std::chrono::seconds(3));
}

void ParkPointer() {
  MovePointer(1000, 700);
}

std::optional<std::wstring> SaveTestScreenshot(std::string_view prefix, std::string_view testName) {
  std::wstring name;
  // Going through unsigned char stops a negative char from being sign-extended: byte 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (const char c : prefix)
    name += static_cast<wchar_t>(static_cast<unsigned char>(c));
  for (const char c : testName)
    name += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return SaveTrayScreenshot(name);
}

std::optional<std::wstring> SaveTrayScreenshot(const std::wstring& name) {
  const std::wstring path = name + L".bmp";
  if (!SaveScreenshot(path))
    return std::nullopt;
  return path;
}

}  // namespace e2e
