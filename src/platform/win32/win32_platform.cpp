// The real Platform over user32, gdi32 and kernel32. Windows-only.
#include "platform/win32/win32_platform.h"

#include <windows.h>

#include "platform/win32/user_input_hook.h"
#include "platform/win32/win32_screen_capture.h"
#include "win32util/integrity_level.h"
#include "win32util/lookup.h"

namespace {

// Each call turns the engine's handles, points and rectangles into their Win32 forms, asks
// Windows, and turns the answer back, with BOOL results narrowed to bool. Handles cross as bare
// casts and no ownership is taken here, so a DC from GetDC stays the caller's to hand to
// ReleaseDC. Results with several fields are read into a local Win32 structure first and then
// copied out. The one thing kept between calls is the table of DPI entry points, filled on first
// use.
HWND Hwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
HDC Hdc(DeviceContext dc) {
  return reinterpret_cast<HDC>(dc);
}

// The per-thread DPI calls exist from Windows 10 1607 on, so they are looked up at run time;
// the program must still start on older systems. DPI_AWARENESS_CONTEXT is a handle.
struct DpiCalls {
  using GetWindowContext = HANDLE(WINAPI*)(HWND);
  using SetThreadContext = HANDLE(WINAPI*)(HANDLE);
  // Null means that user32.dll has no such entry point, so both pointers are tested before each
  // call through them.
  GetWindowContext getWindowContext = nullptr;
  SetThreadContext setThreadContext = nullptr;
};

const DpiCalls& Dpi() {
  // A function-local static: the lookups run once, and C++ makes threads that arrive together wait
  // for that first initialisation.
  static const DpiCalls calls{
      win32util::LookUp<DpiCalls::GetWindowContext>(L"user32.dll", "GetWindowDpiAwarenessContext"),
      win32util::LookUp<DpiCalls::SetThreadContext>(L"user32.dll", "SetThreadDpiAwarenessContext")};
  return calls;
}

}  // namespace

WindowHandle Win32Platform::FindWindowW(const wchar_t* className, const wchar_t* windowName) {
  return reinterpret_cast<WindowHandle>(::FindWindowW(className, windowName));
}

bool Win32Platform::SetForegroundWindow(WindowHandle window) {
  // Windows can refuse the foreground to a process that is not in front, so false is an ordinary
  // outcome.
  return ::SetForegroundWindow(Hwnd(window)) != FALSE;
}

std::intptr_t Win32Platform::SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                                 std::uintptr_t wParam, std::intptr_t lParam,
                                                 std::uint32_t flags, std::uint32_t timeoutMs,
                                                 std::uintptr_t* result) {
  // Starts at zero so that a call that timed out hands back 0 rather than an indeterminate value.
  DWORD_PTR answer = 0;
  const LRESULT sent =
      ::SendMessageTimeoutW(Hwnd(window), message, wParam, lParam, flags, timeoutMs, &answer);
  if (result != nullptr)
    *result = answer;
  return sent;
}

bool Win32Platform::IsWindow(WindowHandle window) {
  return ::IsWindow(Hwnd(window)) != FALSE;
}

bool Win32Platform::IsIconic(WindowHandle window) {
  return ::IsIconic(Hwnd(window)) != FALSE;
}

WindowHandle Win32Platform::GetForegroundWindow() {
  return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

WindowHandle Win32Platform::GetAncestor(WindowHandle window, std::uint32_t flags) {
  return reinterpret_cast<WindowHandle>(::GetAncestor(Hwnd(window), flags));
}

bool Win32Platform::GetCursorPos(ScreenPoint* point) {
  POINT p{};
  if (!::GetCursorPos(&p))
    return false;
  // Reached only on success; after a failure the caller's point keeps its old value.
  point->x = p.x;
  point->y = p.y;
  return true;
}

WindowHandle Win32Platform::WindowFromPoint(ScreenPoint point) {
  return reinterpret_cast<WindowHandle>(::WindowFromPoint(POINT{point.x, point.y}));
}

bool Win32Platform::GetClientRect(WindowHandle window, WindowRect* rect) {
  // A client rectangle starts at (0, 0), so right and bottom are its width and height: an 800 x
  // 600 client area gives {0, 0, 800, 600}.
  RECT r{};
  if (!::GetClientRect(Hwnd(window), &r))
    return false;
  *rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

bool Win32Platform::ScreenToClient(WindowHandle window, ScreenPoint* point) {
  POINT p{point->x, point->y};
  // The point is converted in place: with the client corner at (100, 50), screen point (130, 70)
  // becomes (30, 20). A point left of or above the corner comes out negative.
  const bool ok = ::ScreenToClient(Hwnd(window), &p) != FALSE;
  point->x = p.x;
  point->y = p.y;
  return ok;
}

DeviceContext Win32Platform::GetDC(WindowHandle window) {
  return reinterpret_cast<DeviceContext>(::GetDC(Hwnd(window)));
}

ColorRef Win32Platform::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
  // Red is in the low byte, so RGB(34, 28, 20) reads as 0x00141C22, the reverse of DibCanvas's
  // 0x00RRGGBB. A point outside the DC's clipping region gives CLR_INVALID.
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
  // Every event the program injects carries its tag, so the watch over the user's input
  // knows it for ours.
  input.ki.dwExtraInfo = key.dwExtraInfo != 0 ? key.dwExtraInfo : UserInputHook::kOwnInputTag;
  return ::SendInput(1, &input, sizeof(INPUT));
}

void Win32Platform::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                                std::uint32_t data, std::uintptr_t extraInfo) {
  ::mouse_event(flags, dx, dy, data, extraInfo != 0 ? extraInfo : UserInputHook::kOwnInputTag);
}

std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t virtualKey) {
  // The top bit says the key is down now, which makes the signed result negative while it is held.
  return ::GetAsyncKeyState(virtualKey);
}

void Win32Platform::Sleep(std::uint32_t milliseconds) {
  ::Sleep(milliseconds);
}

std::int32_t Win32Platform::GetSystemMetrics(std::int32_t index) {
  return ::GetSystemMetrics(index);
}

DpiAwarenessContext Win32Platform::GetWindowDpiAwarenessContext(WindowHandle window) {
  // Zero stands for "no context known", and SetThreadDpiAwarenessContext below takes it as nothing
  // to do, so callers can pass it on unchecked.
  if (Dpi().getWindowContext == nullptr)
    return 0;
  return reinterpret_cast<DpiAwarenessContext>(Dpi().getWindowContext(Hwnd(window)));
}

DpiAwarenessContext Win32Platform::SetThreadDpiAwarenessContext(DpiAwarenessContext context) {
  if (context == 0 || Dpi().setThreadContext == nullptr)
    return 0;
  return reinterpret_cast<DpiAwarenessContext>(
      Dpi().setThreadContext(reinterpret_cast<HANDLE>(context)));
}

std::unique_ptr<ScreenCapture> Win32Platform::BeginScreenCapture(WindowHandle window) {
  return BeginWin32ScreenCapture(window);
}

std::uint32_t Win32Platform::GetWindowThreadProcessId(WindowHandle window,
                                                      std::uint32_t* processId) {
  // Zero beforehand, so a failed call reports process 0 along with thread 0.
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(Hwnd(window), &process);
  if (processId != nullptr)
    *processId = process;
  return thread;
}

std::uint32_t Win32Platform::GetCurrentProcessId() {
  return ::GetCurrentProcessId();
}

bool Win32Platform::GetProcessIntegrityLevel(std::uint32_t processId, std::uint32_t* level) {
  const std::optional<DWORD> read = win32util::ProcessIntegrityLevel(processId);
  // The level is written only when it was read, so on false the caller's variable is unchanged.
  if (!read)
    return false;
  *level = *read;
  return true;
}

std::uint64_t Win32Platform::GetTickCount64() {
  // Milliseconds since the system started; 64 bits do not wrap after 49.7 days as the 32-bit count
  // does.
  return ::GetTickCount64();
}

bool Win32Platform::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                   std::uint32_t virtualKey) {
  // Fails when the key combination is already registered elsewhere. Presses arrive as WM_HOTKEY
  // carrying this id.
  return ::RegisterHotKey(Hwnd(window), id, modifiers, virtualKey) != FALSE;
}

bool Win32Platform::UnregisterHotKey(WindowHandle window, int id) {
  return ::UnregisterHotKey(Hwnd(window), id) != FALSE;
}

bool Win32Platform::GetGUIThreadInfo(std::uint32_t threadId, std::uint32_t* flags) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (::GetGUIThreadInfo(threadId, &info) == FALSE)
    return false;
  *flags = info.flags;
  return true;
}

int Win32Platform::GetWindowTextW(WindowHandle window, wchar_t* text, int size) {
  // InternalGetWindowText reads the stored title, sending no WM_GETTEXT: a hung game (or one
  // of our own windows, on this thread) cannot block it.
  return ::InternalGetWindowText(Hwnd(window), text, size);
}

bool Win32Platform::ShowWindowAsync(WindowHandle window, int cmdShow) {
  return ::ShowWindowAsync(Hwnd(window), cmdShow) != FALSE;
}

void Win32Platform::WatchUserInput(bool on) {
  UserInputHook::Watch(on);
}

bool Win32Platform::GetLastUserInputTick(std::uint32_t* tick) {
  const std::optional<std::uint32_t> last = UserInputHook::LastTick();
  if (!last)
    return false;
  *tick = *last;
  return true;
}
