// The seam between the fishing engine and the operating system. Portable C++: the engine
// includes this and never an OS header. Members carry the names and meaning of the Win32
// calls they stand for; platform/win32 forwards each to that call, tests simulate a desktop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

using WindowHandle = std::uintptr_t;   // HWND; 0 is no window
using DeviceContext = std::uintptr_t;  // HDC; 0 is no context
using ColorRef = std::uint32_t;        // COLORREF, 0x00BBGGRR
// DPI_AWARENESS_CONTEXT, opaque; 0 is none.
using DpiAwarenessContext = std::uintptr_t;

// The same name and value as the Win32 header's macro, so either may come first.
#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFF
#endif

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// RECT: left/top inclusive, right/bottom exclusive.
struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The KEYBDINPUT of one INPUT_KEYBOARD record.
struct KeyboardEvent {
  std::uint16_t wVk = 0;
  std::uint16_t wScan = 0;
  std::uint32_t dwFlags = 0;
  std::uint32_t time = 0;
  std::uintptr_t dwExtraInfo = 0;
};

// Win32 constants the engine passes through the seam, under names that do not collide
// with the Win32 header's macros.
namespace win {
inline constexpr std::uint32_t kWmActivate = 0x0006;
inline constexpr std::uint32_t kWmSetFocus = 0x0007;
inline constexpr std::uint32_t kWmEnable = 0x000A;
inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;  // KEYEVENTF_KEYUP
inline constexpr std::uint32_t kMapVkToVsc = 0;          // MAPVK_VK_TO_VSC
inline constexpr std::uint32_t kMouseLeftDown = 0x0002;
inline constexpr std::uint32_t kMouseLeftUp = 0x0004;
inline constexpr std::uint32_t kMouseRightDown = 0x0008;
inline constexpr std::uint32_t kMouseRightUp = 0x0010;
inline constexpr std::int32_t kVkEscape = 0x1B;
inline constexpr std::int32_t kSmCxScreen = 0;             // SM_CXSCREEN
inline constexpr std::int32_t kSmCyScreen = 1;             // SM_CYSCREEN
inline constexpr std::int32_t kSmXVirtualScreen = 76;      // SM_XVIRTUALSCREEN
inline constexpr std::int32_t kSmYVirtualScreen = 77;      // SM_YVIRTUALSCREEN
inline constexpr std::int32_t kSmCxVirtualScreen = 78;     // SM_CXVIRTUALSCREEN
inline constexpr std::int32_t kSmCyVirtualScreen = 79;     // SM_CYVIRTUALSCREEN
inline constexpr std::uint32_t kGaRoot = 2;                // GA_ROOT
inline constexpr std::uint32_t kGaRootOwner = 3;           // GA_ROOTOWNER
inline constexpr std::uint32_t kSmtoAbortIfHung = 0x0002;  // SMTO_ABORTIFHUNG
inline constexpr std::uint32_t kWmNull = 0x0000;
inline constexpr std::uint32_t kMouseMove = 0x0001;         // MOUSEEVENTF_MOVE
inline constexpr std::uint32_t kMouseVirtualDesk = 0x4000;  // MOUSEEVENTF_VIRTUALDESK
inline constexpr std::uint32_t kMouseAbsolute = 0x8000;     // MOUSEEVENTF_ABSOLUTE
inline constexpr std::uint32_t kModAlt = 0x0001;            // MOD_ALT
inline constexpr std::uint32_t kModControl = 0x0002;        // MOD_CONTROL
inline constexpr std::uint32_t kModShift = 0x0004;          // MOD_SHIFT
inline constexpr std::uint32_t kModNoRepeat = 0x4000;       // MOD_NOREPEAT
// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, a pseudo handle: physical pixels on every monitor.
inline constexpr DpiAwarenessContext kDpiContextPerMonitorAware =
    static_cast<DpiAwarenessContext>(-3);

// The modifier keys, and the flags of GetGUIThreadInfo the worker looks at.
inline constexpr std::int32_t kVkShift = 0x10;
inline constexpr std::int32_t kVkControl = 0x11;
inline constexpr std::int32_t kVkMenu = 0x12;  // Alt
inline constexpr std::int32_t kVkLWin = 0x5B;
inline constexpr std::int32_t kVkRWin = 0x5C;
inline constexpr std::uint32_t kGuiInMoveSize = 0x0002;      // GUI_INMOVESIZE
inline constexpr std::uint32_t kGuiInMenuMode = 0x0004;      // GUI_INMENUMODE
inline constexpr std::uint32_t kGuiSystemMenuMode = 0x0008;  // GUI_SYSTEMMENUMODE
inline constexpr std::uint32_t kGuiPopupMenuOpen = 0x0010;   // GUI_POPUPMENUOPEN
inline constexpr int kSwRestore = 9;                         // SW_RESTORE
}  // namespace win

// A session of screen captures through one window's client DC, held for one whole search or
// run, so the DC is had once rather than once per band or pass. Made by
// Platform::BeginScreenCapture; used by one thread at a time (the UI thread for the start's
// search, the worker for its search of a resized window and for each pass's copy of its
// probes) and destroyed on the thread that made it.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The window's client area in screen coordinates now, as the calling thread sees it; nullopt
  // once the window is gone. Across processes this is the costly part of a band under Wine
  // (two server calls, about 62 us each), so a search asks once and reuses the answer.
  virtual std::optional<WindowRect> ClientOnScreen() = 0;
  // Reads screen rows [top, top + rows), columns [left, left + width), into out (width * rows
  // colours, row-major, COLORREF layout), taking the client area to lie at `client` (as
  // ClientOnScreen gave it): CLR_INVALID for every point outside it. Should the window have
  // moved since, what is read is its picture placed at `client`. False when the capture
  // failed; out is then unspecified.
  virtual bool CaptureBandAt(const WindowRect& client, std::int32_t left, std::int32_t top,
                             std::int32_t width, std::int32_t rows, ColorRef* out) = 0;
  // The same with the client area where it is now.
  bool CaptureBand(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t rows,
                   ColorRef* out) {
    const std::optional<WindowRect> client = ClientOnScreen();
    return client && CaptureBandAt(*client, left, top, width, rows, out);
  }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Top-level window by class and/or title (nullptr matches any); 0 when none. UI thread.
  virtual WindowHandle FindWindowW(const wchar_t* className, const wchar_t* windowName) = 0;
  // Brings the window to the front. UI thread.
  virtual bool SetForegroundWindow(WindowHandle window) = 0;
  // Sends (never posts) a message, waiting at most timeoutMs for the answer, which goes to
  // *result when result is not null; 0 on a timeout or failure. Any thread.
  virtual std::intptr_t SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam,
                                            std::uint32_t flags, std::uint32_t timeoutMs,
                                            std::uintptr_t* result) = 0;
  // True while the handle names an existing window. Any thread.
  virtual bool IsWindow(WindowHandle window) = 0;
  // True while the window is minimised. Any thread.
  virtual bool IsIconic(WindowHandle window) = 0;
  // The window the user works with now; 0 when none. Any thread.
  virtual WindowHandle GetForegroundWindow() = 0;
  // The window's root (kGaRoot) or root owner (kGaRootOwner); 0 for no window. Any thread.
  virtual WindowHandle GetAncestor(WindowHandle window, std::uint32_t flags) = 0;
  // The pointer's position in screen coordinates. False when it cannot be had. Any thread.
  virtual bool GetCursorPos(ScreenPoint* point) = 0;
  // The window (possibly a child) visible at a screen point; 0 when none. Any thread.
  virtual WindowHandle WindowFromPoint(ScreenPoint point) = 0;
  // The client area's size as GetClientRect gives it (left = top = 0). False when none. Any thread.
  virtual bool GetClientRect(WindowHandle window, WindowRect* rect) = 0;
  // Screen point to the window's client coordinates, in place. Any thread.
  virtual bool ScreenToClient(WindowHandle window, ScreenPoint* point) = 0;
  // Client-area device context of the window, or of the whole screen for window 0; 0 when
  // there is none. Any thread.
  virtual DeviceContext GetDC(WindowHandle window) = 0;
  // Colour at a client point of the context; CLR_INVALID where it cannot be read. Any thread.
  virtual ColorRef GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) = 0;
  virtual int ReleaseDC(WindowHandle window, DeviceContext dc) = 0;
  // Scan code of a virtual key with kMapVkToVsc; 0 when there is none. Worker thread.
  virtual std::uint32_t MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) = 0;
  // SendInput(1, &record, sizeof(INPUT)) with one INPUT_KEYBOARD record; events injected.
  virtual std::uint32_t SendInput(const KeyboardEvent& key) = 0;
  // One mouse event: a button event at the pointer's current position, or with kMouseMove |
  // kMouseAbsolute | kMouseVirtualDesk a move to (dx, dy) normalised 0..65535 over the
  // virtual screen. Worker thread.
  virtual void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                           std::uint32_t data, std::uintptr_t extraInfo) = 0;
  // System-wide key state: top bit down now, low bit pressed since the last query.
  virtual std::int16_t GetAsyncKeyState(std::int32_t virtualKey) = 0;
  // Suspends the calling thread. Any thread.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Screen metrics in pixels, in the calling thread's DPI awareness: the primary screen's size
  // (kSmCxScreen, kSmCyScreen) and the virtual screen's corner and size, the rectangle around
  // every monitor (kSmXVirtualScreen ... kSmCyVirtualScreen). Any thread.
  virtual std::int32_t GetSystemMetrics(std::int32_t index) = 0;
  // The window's DPI awareness; 0 when the call is unavailable or the window's cannot be
  // read. Any thread.
  virtual DpiAwarenessContext GetWindowDpiAwarenessContext(WindowHandle window) = 0;
  // Sets the calling thread's DPI awareness and returns the previous one; 0 when the call is
  // unavailable or refuses the context. A 0 argument does nothing. Any thread.
  virtual DpiAwarenessContext SetThreadDpiAwarenessContext(DpiAwarenessContext context) = 0;

  // Beyond Win32's names: a capture session through the window's client DC, held for one
  // whole search; nullptr when none can be had. Any thread: GDI's DCs and DIB sections are not
  // tied to the thread that made them, only used by one thread at a time.
  virtual std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle window) = 0;
  // The thread that made the window (0 when there is no window); its process goes to
  // *processId when processId is not null. Any thread.
  virtual std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) = 0;
  virtual std::uint32_t GetCurrentProcessId() = 0;
  // Beyond Win32's names: the integrity level of a process (the relative id of its token's
  // mandatory label: 0x1000 low, 0x2000 medium, 0x3000 high, 0x4000 system) through
  // OpenProcess with PROCESS_QUERY_LIMITED_INFORMATION. False when it cannot be read. Any
  // thread.
  virtual bool GetProcessIntegrityLevel(std::uint32_t processId, std::uint32_t* level) = 0;

  // Milliseconds since the system started. Any thread.
  virtual std::uint64_t GetTickCount64() = 0;
  // A system-wide hotkey: WM_HOTKEY with id goes to window while it is registered. False when
  // another program (or this one) holds the combination. UI thread, the window's own.
  virtual bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                              std::uint32_t virtualKey) = 0;
  virtual bool UnregisterHotKey(WindowHandle window, int id) = 0;

  // The window's title, at most size - 1 characters and a terminating zero, into text; the
  // length copied, 0 for none. Reads the title the system keeps, without a message to the
  // window, so a hung one cannot hold it up. Any thread. A platform without it has no titles.
  virtual int GetWindowTextW(WindowHandle window, wchar_t* text, int size) {
    (void)window;
    if (size > 0)
      text[0] = L'\0';
    return 0;
  }
  // Shows the window as cmdShow says (kSwRestore: a minimised window restored), without
  // waiting for its thread. UI thread. A platform without it shows nothing.
  virtual bool ShowWindowAsync(WindowHandle window, int cmdShow) {
    (void)window;
    (void)cmdShow;
    return false;
  }

  // Beyond Win32's names: the tick (GetTickCount's, the low 32 bits of GetTickCount64) of the
  // session's last input event that this program did not make, to *tick: a key, a button, the
  // wheel, or the pointer moved by more than a few pixels; the user's own and every other
  // program's injected input alike. False outside a watch, and while there has been none since
  // the watch began. Any thread. A platform without it has none to give.
  virtual bool GetLastUserInputTick(std::uint32_t* tick) {
    (void)tick;
    return false;
  }
  // Begins (true) or ends (false) a watch over the user's input for GetLastUserInputTick;
  // watches nest, and the last one's end ends it. Any thread. A run holds one for its whole
  // life: on Windows the watch is a pair of low-level hooks, through which every input event
  // of the session waits, so none is left in place while the program only waits in the tray.
  virtual void WatchUserInput(bool on) { (void)on; }

  // The flags of GetGUIThreadInfo for a thread (kGuiInMenuMode ...) to *flags; false when
  // they cannot be had. Any thread. A platform without it (a wrapper that does not forward
  // it) has none to give.
  virtual bool GetGUIThreadInfo(std::uint32_t threadId, std::uint32_t* flags) {
    (void)threadId;
    (void)flags;
    return false;
  }
};
