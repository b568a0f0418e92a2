// The tray side of the end-to-end driver: the program's icon as Wine's taskbar draws it, the
// tray callbacks the shell would send, the popup menu, and the main window's tray-related
// state (shown, in front, focused). Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "driver/input.h"
#include "driver/process.h"
#include "driver/simulator.h"

namespace e2e {

// Where Wine's taskbar draws the only icon of its notification area: a square 4 pixels less
// than the taskbar is tall, 2 pixels in from its right and bottom edges (measured: 16 x 16 at
// 1902, 1062 on the 20-pixel taskbar of 96 dpi; 24 x 24 at 1894, 1054 on the 28-pixel one of
// 144 dpi). The desktop's default place when no taskbar is found.
RECT TrayIconArea();
POINT TrayIconCentre();

enum class TrayPicture {
  kAbsent,   // the notification area shows no icon there
  kIdle,     // red frame
  kActive,   // green frame
  kUnknown,  // something else: another icon, a menu or tip over it, a half-drawn frame
};
const char* ToString(TrayPicture picture);
inline std::ostream& operator<<(std::ostream& out, TrayPicture picture) {
  return out << ToString(picture);
}

// Classifies the frame of the icon area from the screen's pixels.
TrayPicture ReadTrayPicture();
// Waits, pumping, until the area shows `expected`; false when it did not within the timeout.
bool WaitForTrayPicture(TrayPicture expected, std::chrono::milliseconds timeout);

// The tray callback as the shell sends it to the icon's window (wParam = the icon id 1).
void PostTrayCallback(HWND window, UINT mouseMessage);
// The registered "TaskbarCreated" message, posted to every top-level window of the process,
// as the shell's broadcast would reach them (Wine 8 never broadcasts it by itself).
void BroadcastTaskbarCreated(DWORD processId);
// Removes the icon (hWnd, uID 1) from the notification area behind its program's back, as a
// restarting shell loses it.
void DropTrayIcon(HWND owner);

// Screen point of a client point of window.
POINT ClientToScreenPoint(HWND window, int x, int y);

// The visible popup menu window (class "#32768") of any process; nullptr when none shows
// within the timeout.
HWND WaitForPopupMenu(std::chrono::milliseconds timeout);
// Waits until no popup menu is visible.
bool WaitForNoPopupMenu(std::chrono::milliseconds timeout);
// Clicks the middle of item `index` of a visible menu of `itemCount` text items of equal
// height, with either button.
void ChooseMenuItem(HWND menu, int index, int itemCount, Button button = Button::Left);

// The main window of a running quillfen_fisher.exe (its caption), waiting up to the timeout.
HWND WaitForMainWindow(const Process& program, std::chrono::milliseconds timeout);
// Whether window is the foreground window, and whether it (or a child) has its thread's
// keyboard focus; both work across processes.
bool IsForeground(HWND window);
bool HasFocus(HWND window);

// The status line's text: the main window's child "Static" that carries text. Read with
// GetWindowTextW, which for another process's window returns the stored text without sending
// WM_GETTEXT, so it answers at once while the program's UI thread sleeps inside a handler.
std::wstring StatusText(HWND mainWindow);
bool WaitForStatus(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds timeout);
// Watches the status line for the whole duration; false as soon as it shows another text,
// which then lands in *other.
bool StatusStaysFor(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds duration,
                    std::wstring* other = nullptr);
// Top-level windows of that class in every process, shown or hidden.
int CountTopWindows(const wchar_t* className);

// quillfen_fisher.exe for one test, optionally beside the game simulator (started first, all
// probes idle, so a run starts and then asks nothing of the tool). Both processes end with the
// session, however the test ends.
class FisherSession {
 public:
  enum class Game { kNone, kPresent };
  // Throws std::runtime_error when a program does not start or show its window.
  explicit FisherSession(Game game = Game::kNone);

  HWND Main() const { return main_; }
  Process& Program() { return program_; }
  Simulator* GameWindow() { return game_.get(); }

  // Clicks a client point of the main window.
  void ClickClient(int x, int y, Button button = Button::Left) const;
  // The fishing button: starts or ends a run.
  void ClickFishingButton() const;

  // Presses and releases `button` over the minimise zone and waits until the main window is
  // hidden; false when it stays shown.
  bool ClickMinimiseZone(Button button = Button::Left) const;

 private:
  std::unique_ptr<Simulator> game_;
  Process program_;
  HWND main_ = nullptr;
};

// Puts the pointer where it neither covers nor hovers over anything a tray test reads.
void ParkPointer();

// Writes a screenshot to the test's output folder (the working directory) under a name of
// its own; returns the path, or nothing when it could not be written.
std::optional<std::wstring> SaveTrayScreenshot(const std::wstring& name);
// The same for a failed test: named prefix + the test's (ASCII) name.
std::optional<std::wstring> SaveTestScreenshot(std::string_view prefix, std::string_view testName);

}  // namespace e2e
