// Windows on the shared Wine desktop, of this process or another: find them (with waiting),
// read their text, state and geometry, post or send to them; and a second, bare desktop.
// Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "driver/process.h"

namespace e2e {

// Every window EnumWindows (parent nullptr) or EnumChildWindows (a parent) reports, in its
// order, until visit returns false.
void ForEachWindow(HWND parent, const std::function<bool(HWND)>& visit);

bool ClassIs(HWND window, const wchar_t* className);  // case-insensitive; nullptr: any
DWORD ProcessOf(HWND window);

// A top-level window by class and/or title (nullptr for either matches any); nullptr when
// none shows up within the timeout.
HWND FindTopWindow(const wchar_t* className, const wchar_t* title,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
// The first top-level window of the process with the given class (nullptr: any class) and
// title (nullptr: any title), waiting up to the timeout.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
// Top-level windows of that class, shown or hidden, of one process (0: of every process).
int CountTopWindows(const wchar_t* className, DWORD processId = 0);
// The first child of parent with the given class (nullptr: any) and control id (-1: any).
HWND FindChild(HWND parent, const wchar_t* className, int controlId = -1);

// WM_GETTEXT, through SendMessageTimeoutW so a hung window cannot hang the test.
std::wstring WindowText(HWND window);

// Screen rectangles of the whole window and of its client area, and the screen point of a
// client point.
RECT WindowRectOf(HWND window);
RECT ClientRectOnScreen(HWND window);
POINT ClientPoint(HWND window, int x, int y);
// Waits until the window's top-left corner is at (left, top).
bool WaitForWindowAt(HWND window, int left, int top, std::chrono::milliseconds timeout);

// Whether window is the foreground window, and whether it (or a child) has its thread's
// keyboard focus; both work across processes.
bool IsForeground(HWND window);
bool HasFocus(HWND window);

bool Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Waits until the window's thread answers a message again, that is until the handler it is
// busy in has returned; false when it does not within the timeout.
bool WaitUntilResponsive(HWND window, std::chrono::milliseconds timeout);
// Waits out a busy spell of the window's thread (a handler that sleeps on it): until the
// window fails to answer within 50 ms, for up to `busyWithin`, and then until it answers
// again, for up to `timeout`. A spell already over by then needs only the answer.
bool WaitOutBusySpell(HWND window, std::chrono::milliseconds busyWithin,
                      std::chrono::milliseconds timeout);

// Starts program (a file beside the running executable) on a new Wine desktop of its own,
// 1920 x 1080, named desktopName, which has no taskbar: Wine gives a taskbar only to the
// desktop named "shell". The program's windows then live on that desktop. Returns the
// desktop's explorer, which ends once the desktop's last window has gone; its X window lies
// over the shared desktop's until then and takes the real pointer's clicks.
Process StartOnBareDesktop(const std::wstring& program, const wchar_t* desktopName);
// A top-level window of that class on the named desktop; nullptr when none shows in time.
HWND FindDesktopWindow(const wchar_t* desktopName, const wchar_t* className,
                       std::chrono::milliseconds timeout);

}  // namespace e2e
