// The real Platform over user32, gdi32 and kernel32. Windows-only.
#include "platform/win32/win32_platform.h"

#include <windows.h>

#include "platform/win32/qpc_clock.h"
#include "platform/win32/win32_screen_capture.h"

namespace {

HWND Hwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
HDC Hdc(DeviceContext dc) {
  return reinterpret_cast<HDC>(dc);
}

}  // namespace

WindowHandle Win32Platform::FindWindowW(const wchar_t* className, const wchar_t* windowName) {
  return reinterpret_cast<WindowHandle>(::FindWindowW(className, windowName));
}

bool Win32Platform::SetForegroundWindow(WindowHandle window) {
  return ::SetForegroundWindow(Hwnd(window)) != FALSE;
}

std::intptr_t Win32Platform::SendMessageW(WindowHandle window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
  return ::SendMessageW(Hwnd(window), message, wParam, lParam);
}

bool Win32Platform::ScreenToClient(WindowHandle window, ScreenPoint* point) {
  POINT p{point->x, point->y};
  const bool ok = ::ScreenToClient(Hwnd(window), &p) != FALSE;
  point->x = p.x;
  point->y = p.y;
  return ok;
}

bool Win32Platform::GetClientRect(WindowHandle window, WindowRect* rect) {
  RECT r{};
  if (!::GetClientRect(Hwnd(window), &r))
    return false;
  *rect = WindowRect{r.left, r.top, r.right, r.bottom};
  return true;
}

DeviceContext Win32Platform::GetDC(WindowHandle window) {
  return reinterpret_cast<DeviceContext>(::GetDC(Hwnd(window)));
}

ColorRef Win32Platform::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
  return ::GetPixel(Hdc(dc), x, y);
}

int Win32Platform::ReleaseDC(WindowHandle window, DeviceContext dc) {
  return ::ReleaseDC(Hwnd(window), Hdc(dc));
}

std::uint32_t Win32Platform::MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) {
  return ::MapVirtualKeyW(code, mapType);
}

std::uint32_t Win32Platform::SendInput(const KeyboardEvent& key) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key.wVk;
  input.ki.wScan = key.wScan;
  input.ki.dwFlags = key.dwFlags;
  input.ki.time = key.time;
  input.ki.dwExtraInfo = key.dwExtraInfo;
  return ::SendInput(1, &input, sizeof(INPUT));
}

void Win32Platform::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                                std::uint32_t data, std::uintptr_t extraInfo) {
  ::mouse_event(flags, dx, dy, data, extraInfo);
}

std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t virtualKey) {
  return ::GetAsyncKeyState(virtualKey);
}

void Win32Platform::Sleep(std::uint32_t milliseconds) {
  ::Sleep(milliseconds);
}

std::int32_t Win32Platform::GetSystemMetrics(std::int32_t index) {
  return ::GetSystemMetrics(index);
}

std::unique_ptr<ScreenCapture> Win32Platform::BeginScreenCapture(WindowHandle window) {
  return BeginWin32ScreenCapture(window);
}

std::uint64_t Win32Platform::MonotonicMicros() {
  return QpcMicros();
}
