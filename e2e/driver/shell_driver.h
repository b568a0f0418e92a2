// The window side of the end-to-end driver: the help window and its text, dragging a window
// with any button, and counting a process's windows of one class. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "driver/input.h"
#include "driver/process.h"

namespace e2e {

// The program's help window (class "TfHelper"), shown or hidden; nullptr when none exists
// within the timeout.
HWND FindHelpWindow(DWORD processId, std::chrono::milliseconds timeout);
// The help window's text box (its EDIT child).
HWND HelpMemo(HWND helpWindow);
// Top-level windows of the process with that class, shown or hidden.
int CountProcessWindows(DWORD processId, const wchar_t* className);

// Starts program (a file beside the running executable) on a new Wine desktop of its own,
// 1920 x 1080, named desktopName, which has no taskbar: Wine gives a taskbar only to the
// desktop named "shell". The program's windows then live on that desktop. Returns the
// desktop's explorer, which ends once the desktop's last window has gone; its X window lies
// over the shared desktop's until then and takes the real pointer's clicks.
Process StartOnBareDesktop(const std::wstring& program, const wchar_t* desktopName);
// A top-level window of that class on the named desktop; nullptr when none shows in time.
HWND FindDesktopWindow(const wchar_t* desktopName, const wchar_t* className,
                       std::chrono::milliseconds timeout);

// While it lives, the shell opens https addresses with page_recorder.exe (beside the running
// executable), which appends each address to a file of its own; the handler it replaced comes
// back when it ends. Wine quirk: HKEY_CLASSES_ROOT does not merge the user's classes, so the
// machine's handler is the one replaced.
class PageOpenRecorder {
 public:
  PageOpenRecorder();
  ~PageOpenRecorder();
  PageOpenRecorder(const PageOpenRecorder&) = delete;
  PageOpenRecorder& operator=(const PageOpenRecorder&) = delete;

  // The addresses opened so far, in order.
  std::vector<std::wstring> Opened() const;

 private:
  std::wstring file_;
  std::optional<std::wstring> previous_;
};

// Presses button at a screen point, moves the pointer by (dx, dy) in a few steps, releases
// it there.
void Drag(POINT from, int dx, int dy, Button button = Button::Left);

// Ends a move loop that a right-button press started. Wine quirk: its move loop ends on a
// left-button release or a key such as Enter, not on the release of the right button, so after
// a right-button drag the window goes on following the pointer until this.
void EndMoveLoop();

// A screen point of a window's client area.
POINT ClientPoint(HWND window, int x, int y);

// Waits until the window's top-left corner is at (left, top).
bool WaitForWindowAt(HWND window, int left, int top, std::chrono::milliseconds timeout);

}  // namespace e2e
