// The notification area seen from a test. Windows-only, test side.
#include "driver/tray.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "driver/desktop.h"
#include "driver/screen.h"
#include "driver/wait.h"
#include "shell/shell_constants.h"
#include "shell/toolkit/tray.h"

namespace e2e {
namespace {

enum class Shade { kRed, kGreen, kOther };

// The artwork's frames are RGB(226, 38, 32) and RGB(44, 206, 72); the taskbar's scaling
// keeps them, but leave room for a blend at the edge.
Shade ShadeOf(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  if (colour == CLR_INVALID)
    return Shade::kOther;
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
  for (int y = a.top + 1; y < a.bottom - 1; ++y) {
    ring.push_back(ScreenPixel(a.left, y));
    ring.push_back(ScreenPixel(a.right - 1, y));
  }
  return ring;
}

// EnumWindows' callback: stops at the first shown balloon, which goes to *(HWND*)into.
BOOL CALLBACK FindBalloon(HWND window, LPARAM into) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  if (std::wstring(name) != L"tooltips_class32" || !::IsWindowVisible(window) ||
      (::GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) == 0) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(into) = window;
  return FALSE;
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

HWND WaitForBalloon(std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        found = nullptr;
        ::EnumWindows(&FindBalloon, reinterpret_cast<LPARAM>(&found));
        return found != nullptr;
      },
      timeout);
  return found;
}

void PostTrayCallback(HWND window, UINT mouseMessage) {
  Post(window, WM_TRAYNOTIFY, toolkit::kNotifyIconId, static_cast<LPARAM>(mouseMessage));
}

void PostTrayClick(HWND window) {
  PostTrayCallback(window, WM_LBUTTONDOWN);
  PostTrayCallback(window, WM_LBUTTONUP);
}

void BroadcastTaskbarCreated(DWORD processId) {
  const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
  ForEachWindow(nullptr, [&](HWND window) {
    if (ProcessOf(window) == processId)
      Post(window, taskbarCreated);
    return true;
  });
}

void DropTrayIcon(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = toolkit::kNotifyIconId;
  ::Shell_NotifyIconW(NIM_DELETE, &data);
}

}  // namespace e2e
