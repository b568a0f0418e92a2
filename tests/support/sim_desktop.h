// The simulated desktop: a Platform with a screen of pixels on one monitor or several, each
// with its display scale, one game window (which may hang) and any other windows in front of
// it, processes with integrity levels, a foreground window, a pointer, a scriptable Escape
// key, a record of every injected event and sent message, and a virtual clock. Test side of
// the seam.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform.h"

namespace sim {

// Screen rectangle; right and bottom exclusive.
using Rect = WindowRect;

struct KeyRecord {
  std::uint64_t time = 0;  // virtual ms
  KeyboardEvent key;
};

struct MouseRecord {
  std::uint64_t time = 0;
  std::uint32_t flags = 0;
};

struct MessageRecord {
  std::uint64_t time = 0;  // when it was sent
  WindowHandle window = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::uint32_t flags = 0;      // SMTO_*
  std::uint32_t timeoutMs = 0;  // the longest the sender would wait
};

// An absolute pointer move (kMouseMove | kMouseAbsolute | kMouseVirtualDesk).
struct PointerMoveRecord {
  std::uint64_t time = 0;
  std::uint32_t dx = 0;  // normalised, 0..65535
  std::uint32_t dy = 0;
  ScreenPoint to;                      // the physical screen point it went to
  std::size_t buttonEventsBefore = 0;  // Mouse().size() when it was made
};

struct ForegroundRecord {
  std::uint64_t time = 0;
  WindowHandle window = 0;
};

// How a window or a thread stands to display scaling: Aware is per-monitor aware.
enum class DpiAwareness { Unaware, Aware };

// One monitor: its physical rectangle on the virtual screen and its display scale in percent.
struct Monitor {
  Rect rect;
  int scale = 100;
};

// Thread-safe: the worker may run on a thread of its own beside the test's UI thread.
//
// Display scaling follows Windows' documented rules. The screen's pixels and the game
// window's rectangle are physical. A DPI-unaware thread sees the screen size, the window's
// rectangle and ScreenToClient scaled by 96/dpi, whatever the window's awareness; a DPI-aware
// thread sees them physical. A DPI-aware window's DC is in physical pixels; an unaware
// window's DC is in its own logical pixels, stretched onto the screen. Threads start
// DPI-unaware, as the program does.
//
// With several monitors each has its own scale. A DPI-aware thread sees every rectangle
// physical. A DPI-unaware thread sees each monitor at its physical corner with its size
// scaled by 96/its dpi, and a window scaled by the dpi of the monitor that holds most of it
// (MonitorFromWindow's choice), about that monitor's corner; the virtual screen's metrics are
// the rectangle around the monitors as the thread sees them. An unaware window is stretched by
// its monitor's dpi alone, also where it reaches onto another monitor. The screen's DC is
// physical in every awareness.
class SimDesktop final : public Platform {
 public:
  static constexpr WindowHandle kGameWindow = 0x1010;
  static constexpr DeviceContext kGameDc = 0x2020;
  // What GetWindowDpiAwarenessContext gives and SetThreadDpiAwarenessContext takes (beside
  // win::kDpiContextPerMonitorAware, taken as aware).
  static constexpr DpiAwarenessContext kUnawareContext = 0x6010;
  static constexpr DpiAwarenessContext kAwareContext = 0x6012;
  static constexpr DeviceContext kScreenDc = 0x3030;  // GetDC(0)

  // A screen of width x height pixels of one colour, with a game window titled "GameClient"
  // whose client area covers it. The game is the foreground window and, until MovePointer,
  // the pointer rests at the centre of its client area.
  explicit SimDesktop(std::int32_t width = 1920, std::int32_t height = 1080, ColorRef fill = 0);

  // The primary screen's physical size.
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // Physical pixels anywhere on the virtual screen; off every monitor ignored or CLR_INVALID.
  void SetPixel(std::int32_t x, std::int32_t y, ColorRef color);
  ColorRef PixelAt(std::int32_t x, std::int32_t y) const;
  // Paints colours left to right from (x, y).
  void Paint(std::int32_t x, std::int32_t y, const std::vector<ColorRef>& colors);

  // The game window: its title and client rectangle in screen coordinates.
  void OpenGameWindow(std::wstring title, Rect client);
  void MoveGameWindow(Rect client);
  void CloseGameWindow();  // reads through its handle give CLR_INVALID from now on
  // While minimised its client area is empty, as GetClientRect gives it on Windows, and
  // every read of its DC gives CLR_INVALID, as under Wine.
  void MinimiseGameWindow(bool minimised);
  // The whole game window, frame and title bar included, where WindowFromPoint finds it;
  // by default the client area alone.
  void SetGameFrame(Rect frame);
  // A game that no longer answers: each message sent to it takes its whole timeout (on the
  // virtual clock) and gets no answer.
  void SetGameHung(bool hung);

  // Other windows: each added in front of the game and of every window added before it, with
  // its screen rectangle, and its parent (a child window) or owner (an owned popup).
  void AddWindow(WindowHandle window, Rect rect, WindowHandle parent = 0, WindowHandle owner = 0);
  void RemoveWindow(WindowHandle window);
  // Another window's title, which GetWindowTextW gives (the game's is its own).
  void SetWindowTitle(WindowHandle window, std::wstring title);
  // The ShowWindowAsync calls, in order: the window and its cmdShow.
  std::vector<std::pair<WindowHandle, int>> ShowWindowCalls() const;
  // The window with the user's input, without the record SetForegroundWindow makes.
  void GiveForegroundTo(WindowHandle window);
  void MovePointer(ScreenPoint point);

  // Display scaling: 100, 125, 150, 200 ... percent (96 dpi at 100), of every monitor.
  void SetDisplayScale(int percent);
  void SetGameDpiAwareness(DpiAwareness awareness);  // Unaware until set
  // Paints colours left to right from (x, y) of the game window's DC, as the game draws:
  // an unaware game's pixel covers its whole stretched block of the screen.
  void PaintGame(std::int32_t x, std::int32_t y, const std::vector<ColorRef>& colors);
  // Windows before 10 1607: both DPI calls give 0 and change nothing.
  void RemoveDpiCalls();
  // The game window's awareness cannot be read: GetWindowDpiAwarenessContext gives 0.
  void HideGameDpiAwareness();
  DpiAwareness CallingThreadDpiAwareness() const;
  // Wine's reads through the game window's DC while the window lies past the virtual screen's
  // left or top edge: each comes from the point that lies the off-screen amount, each axis rounded
  // down to a multiple of 32, up and left of the point asked for. This window has no frame,
  // so the amount is the client area's.
  void ShiftWindowDcReadsPastTopLeft();

  // Pixel reads.
  std::uint64_t PixelReads() const;      // GetPixel calls
  std::uint64_t MetricsQueries() const;  // GetSystemMetrics calls
  // From now on keeps what each GetPixel gives, in order, for PixelValues.
  void RecordPixelValues();
  std::vector<ColorRef> PixelValues() const;
  // A band a capture session copied, kept from RecordPixelValues on: its rectangle on the
  // screen as the calling thread asked for it, and the colours it gave, row by row.
  struct CapturedBand {
    Rect rect;
    std::vector<ColorRef> pixels;
    // The colour at a screen point of the band; nullopt outside it.
    std::optional<ColorRef> At(std::int32_t x, std::int32_t y) const;
  };
  std::vector<CapturedBand> CapturedBands() const;
  int Captures() const;         // band captures through capture sessions
  int CaptureSessions() const;  // sessions begun
  int ClientAreaReads() const;  // the sessions' ClientOnScreen calls
  void FailCaptureOfBandAt(std::int32_t top);
  void RefuseCaptureSessions();  // BeginScreenCapture gives nullptr from now on
  int OpenDcs() const;           // GetDC without its ReleaseDC, and sessions not yet ended
  int ScreenDcs() const;         // GetDC(0) calls
  int FindWindowCalls() const;

  // Keys: scan codes for MapVirtualKeyW, and Escape held during [from, until) virtual ms.
  void SetScanCode(std::uint32_t virtualKey, std::uint32_t scanCode);
  void HoldEscape(std::uint64_t from, std::uint64_t until);
  std::vector<std::uint64_t> EscapeQueryTimes() const;
  // Another key (a modifier, say) held down during [from, until): GetAsyncKeyState gives its
  // top bit then.
  void HoldKey(std::int32_t virtualKey, std::uint64_t from, std::uint64_t until);
  // The user's own input now, as GetLastUserInputTick counts it: a key or a click, or a move
  // of the pointer, which counts only beyond a few pixels (the real watch's rule) from the
  // last counted place. The engine's own events never count.
  void GiveUserInput();
  void UserMovesPointer(ScreenPoint point);
  // The watches over the user's input begun and ended, in order: true a begin, false an end.
  std::vector<std::pair<bool, std::uint64_t>> UserInputWatchEvents() const;
  // Whether a watch is held now.
  bool WatchingUserInput() const;
  // The game's GUI thread's GetGUIThreadInfo flags (kGuiInMenuMode ...); 0 until set.
  void SetGameGuiFlags(std::uint32_t flags);

  // Monitors, physical. The first is the primary, with its corner at (0, 0); the game's client
  // area covers it. Pixels start as fill; points between monitors show nothing.
  SimDesktop(std::vector<Monitor> monitors, ColorRef fill);
  // The rectangle around every monitor, physical.
  Rect VirtualScreenRect() const { return virtual_; }

  // What the engine did.
  std::vector<KeyRecord> Keys() const;
  std::vector<MouseRecord> Mouse() const;
  std::vector<MessageRecord> Messages() const;
  std::vector<ForegroundRecord> Foregrounds() const;
  // Runs on the calling thread, outside the desktop's lock, after each mouse event is recorded.
  void OnMouseEvent(std::function<void(std::uint32_t flags)> hook);

  // The virtual clock, in ms, advanced by Sleep only.
  std::uint64_t Now() const;
  // Runs action on the thread whose Sleep first reaches time, after that Sleep's advance.
  void At(std::uint64_t time, std::function<void()> action);
  // Code that keeps asking for Escape while the virtual clock stands still this long in real
  // time spins (a loop that lost its sleep), and the events of At, the tests' guards among
  // them, never come: the test fails there, and Escape reads held from then on, so a start or
  // a run ends.
  static constexpr std::chrono::seconds kStandstillLimit{20};

  // Processes, their threads and integrity levels. The game window belongs to kGameProcess,
  // every other window to kOtherProcess until SetWindowProcess; the caller is kOwnProcess.
  // Each process has one thread, of id process + 1. Every process runs at medium integrity
  // (0x2000) until SetIntegrityLevel. Input that would reach a window of a process above the
  // caller's level is dropped, as Windows' UIPI does without an error: a key goes to the
  // foreground window, a button event to the window under the pointer.
  static constexpr std::uint32_t kOwnProcess = 100;
  static constexpr std::uint32_t kGameProcess = 200;
  static constexpr std::uint32_t kOtherProcess = 300;
  static constexpr std::uint32_t kMediumIntegrity = 0x2000;
  static constexpr std::uint32_t kHighIntegrity = 0x3000;
  void SetWindowProcess(WindowHandle window, std::uint32_t processId);
  void SetIntegrityLevel(std::uint32_t processId, std::uint32_t level);
  void HideIntegrityLevel(std::uint32_t processId);  // GetProcessIntegrityLevel fails for it
  int DroppedInputs() const;
  // Absolute moves, which also move the pointer; Mouse() holds the button events alone.
  std::vector<PointerMoveRecord> PointerMoves() const;

  // Hotkeys. Another program holds a combination (modifiers without MOD_NOREPEAT), so that
  // RegisterHotKey of it fails; and what this program holds now, as it registered them. As
  // under Wine, a combination held by anyone (this window and id too) is refused, and a
  // second registration of one window and id replaces the first.
  struct HotKey {
    WindowHandle window = 0;
    int id = 0;
    std::uint32_t modifiers = 0;
    std::uint32_t virtualKey = 0;
  };
  void TakeHotKey(std::uint32_t modifiers, std::uint32_t virtualKey);
  std::vector<HotKey> HotKeys() const;

  // Platform.
  WindowHandle FindWindowW(const wchar_t* className, const wchar_t* windowName) override;
  bool SetForegroundWindow(WindowHandle window) override;
  std::intptr_t SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam,
                                    std::uint32_t flags, std::uint32_t timeoutMs,
                                    std::uintptr_t* result) override;
  bool IsWindow(WindowHandle window) override;
  bool IsIconic(WindowHandle window) override;
  WindowHandle GetForegroundWindow() override;
  WindowHandle GetAncestor(WindowHandle window, std::uint32_t flags) override;
  bool GetCursorPos(ScreenPoint* point) override;
  WindowHandle WindowFromPoint(ScreenPoint point) override;
  bool GetClientRect(WindowHandle window, WindowRect* rect) override;
  bool ScreenToClient(WindowHandle window, ScreenPoint* point) override;
  DeviceContext GetDC(WindowHandle window) override;
  ColorRef GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) override;
  int ReleaseDC(WindowHandle window, DeviceContext dc) override;
  std::uint32_t MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) override;
  std::uint32_t SendInput(const KeyboardEvent& key) override;
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uintptr_t extraInfo) override;
  std::int16_t GetAsyncKeyState(std::int32_t virtualKey) override;
  void Sleep(std::uint32_t milliseconds) override;
  std::int32_t GetSystemMetrics(std::int32_t index) override;
  DpiAwarenessContext GetWindowDpiAwarenessContext(WindowHandle window) override;
  DpiAwarenessContext SetThreadDpiAwarenessContext(DpiAwarenessContext context) override;
  std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle window) override;
  std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  bool GetProcessIntegrityLevel(std::uint32_t processId, std::uint32_t* level) override;
  // The virtual clock.
  std::uint64_t GetTickCount64() override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  bool GetGUIThreadInfo(std::uint32_t threadId, std::uint32_t* flags) override;
  int GetWindowTextW(WindowHandle window, wchar_t* text, int size) override;
  // The user's last input during the watch, as the real hooks see only what comes while they
  // are set; false outside a watch and before any.
  bool GetLastUserInputTick(std::uint32_t* tick) override;
  void WatchUserInput(bool on) override;
  // kSwRestore of a minimised game restores it.
  bool ShowWindowAsync(WindowHandle window, int cmdShow) override;

 private:
  struct Interval {
    std::uint64_t from;
    std::uint64_t until;
  };

  struct Window {
    WindowHandle handle;
    Rect rect;
    WindowHandle parent;
    WindowHandle owner;
  };

  // The session BeginScreenCapture gives, holding a DC of the game window. It reads right
  // wherever the window lies, as the real session does by reading through the screen where
  // Wine's window DC would be shifted.
  class Capture;

  // The game's client rectangle or another window's rectangle; nullopt for no window. Lock held.
  std::optional<Rect> RectOf(WindowHandle window) const;
  // The parent of a child, else the owner of a popup; 0 for the game. Lock held.
  WindowHandle ParentOrOwner(WindowHandle window, bool followOwner) const;
  bool Exists(WindowHandle window) const;              // lock held
  std::uint32_t ProcessOf(WindowHandle window) const;  // lock held
  // Input to that window would be dropped: its process is above ours. Lock held.
  bool AboveCaller(WindowHandle window) const;
  WindowHandle WindowAtLocked(ScreenPoint physical) const;  // lock held

  // A session's view of the client area: where the calling thread sees it now.
  std::optional<Rect> SessionClient();
  // A session's band, read from the window's DC as if the client area lay at `client`; false
  // once the window is closed.
  bool CaptureBand(const Rect& client, std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t rows, ColorRef* out);
  void EndCapture();

  // The colour the screen shows at a point, which the game window covers. Lock held.
  ColorRef ReadThroughWindow(std::int32_t x, std::int32_t y) const;

  struct Screen {
    Rect rect;
    std::int32_t dpi;
  };
  // Monitors, lock held: whether a physical point lies on one; the one holding most of a
  // rectangle (the primary for none); the one a point lies on (the primary for none).
  bool OnMonitor(std::int32_t x, std::int32_t y) const;
  const Screen& MonitorOf(const Rect& rect) const;
  const Screen& MonitorAt(ScreenPoint point) const;
  const Screen& GameMonitor() const;  // MonitorOf the client area, kept as it moves
  // The pixel's place in screen_; the point must lie on the virtual screen.
  std::size_t Index(std::int32_t x, std::int32_t y) const;

  // Display scaling, lock held. A physical point or rectangle on a monitor as the calling
  // thread sees it.
  ScreenPoint ForCaller(ScreenPoint physical, const Screen& monitor) const;
  Rect ForCaller(const Rect& physical, const Screen& monitor) const;
  // The game's client rectangle as the calling thread sees it, for ScreenToClient,
  // GetClientRect and the band capture.
  Rect CallerClient() const;
  // GetPixel of the game window's DC at a point of the DC; CLR_INVALID outside it.
  ColorRef ReadGameDc(std::int32_t x, std::int32_t y) const;
  // The game DC's first physical column or row of a DC coordinate.
  std::int64_t DcToPhysical(std::int32_t dc) const;

  std::vector<Screen> monitors_;         // the primary first
  Rect virtual_;                         // around every monitor, physical
  const Screen* gameMonitor_ = nullptr;  // in monitors_, which never changes size
  std::int32_t width_;                   // the primary's
  std::int32_t height_;
  mutable std::mutex mutex_;
  std::vector<ColorRef> screen_;  // the virtual screen, row by row
  std::wstring title_ = L"GameClient";
  Rect client_;
  bool windowOpen_ = true;
  bool shiftPastTopLeft_ = false;
  bool minimised_ = false;
  std::optional<Rect> frame_;  // none: the client area
  bool hung_ = false;
  std::vector<Window> others_;  // front first
  WindowHandle foreground_ = kGameWindow;
  std::optional<ScreenPoint> pointer_;  // none: the centre of the game's client area
  std::uint64_t pixelReads_ = 0;
  std::uint64_t metricsQueries_ = 0;
  bool recordPixelValues_ = false;
  std::vector<ColorRef> pixelValues_;
  std::vector<CapturedBand> capturedBands_;
  // Each thread's DPI awareness on this desktop, by the thread's number; a thread without an
  // entry is unaware. Its own lock, the innermost: it is read under mutex_ and without it.
  mutable std::mutex awarenessMutex_;
  std::map<std::uint64_t, DpiAwareness> threadAwareness_;
  DpiAwareness gameAwareness_ = DpiAwareness::Unaware;
  bool dpiCalls_ = true;
  bool gameAwarenessReadable_ = true;
  int captures_ = 0;
  int captureSessions_ = 0;
  int clientAreaReads_ = 0;
  std::set<std::int32_t> failingBands_;
  bool refuseCaptureSessions_ = false;
  int openDcs_ = 0;
  int screenDcs_ = 0;
  int findWindowCalls_ = 0;
  std::map<std::uint32_t, std::uint32_t> scanCodes_;
  std::vector<Interval> escape_;
  std::int64_t lastEscapeQuery_ = -1;
  std::vector<std::uint64_t> escapeQueries_;
  std::multimap<std::int32_t, Interval> heldKeys_;  // by virtual key
  std::uint32_t gameGuiFlags_ = 0;
  std::optional<std::uint64_t> lastUserInput_;
  int userInputWatches_ = 0;
  std::uint64_t userInputWatchBegan_ = 0;
  std::vector<std::pair<bool, std::uint64_t>> userInputWatchEvents_;
  std::optional<ScreenPoint> userPointer_;  // the user's last counted pointer place
  std::map<WindowHandle, std::wstring> titles_;
  std::vector<std::pair<WindowHandle, int>> showWindowCalls_;
  std::vector<KeyRecord> keys_;
  std::vector<MouseRecord> mouse_;
  std::vector<MessageRecord> messages_;
  std::vector<ForegroundRecord> foregrounds_;
  std::function<void(std::uint32_t)> mouseHook_;
  std::map<WindowHandle, std::uint32_t> processes_;
  std::map<std::uint32_t, std::uint32_t> integrity_;
  std::set<std::uint32_t> hiddenIntegrity_;
  int droppedInputs_ = 0;
  std::vector<PointerMoveRecord> moves_;
  std::uint64_t now_ = 0;
  // When the virtual clock last moved, in real time, and whether it has stood still too long.
  std::chrono::steady_clock::time_point lastClockMove_ = std::chrono::steady_clock::now();
  bool standstill_ = false;
  std::vector<HotKey> takenHotKeys_;  // by other programs
  std::vector<HotKey> hotKeys_;       // ours
  std::multimap<std::uint64_t, std::function<void()>> timed_;
};

}  // namespace sim
