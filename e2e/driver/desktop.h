// Windows of other processes on the shared Wine desktop: find them (with waiting), read
// their text, post or send to them, read their geometry. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace e2e {

// A top-level window by class and/or title (nullptr for either matches any); nullptr when
// none shows up within the timeout.
HWND FindTopWindow(const wchar_t* className, const wchar_t* title,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
// The first top-level window of the process with the given class (nullptr: any class) and
// title (nullptr: any title), waiting up to the timeout.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
// The first child of parent with the given class (nullptr: any) and control id (-1: any).
HWND FindChild(HWND parent, const wchar_t* className, int controlId = -1);

// WM_GETTEXT, through SendMessageTimeoutW so a hung window cannot hang the test.
std::wstring WindowText(HWND window);

// Screen rectangles of the whole window and of its client area.
RECT WindowRectOf(HWND window);
RECT ClientRectOnScreen(HWND window);

bool Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Waits until the window's thread answers a message again, that is until the handler it is
// busy in has returned; false when it does not within the timeout.
bool WaitUntilResponsive(HWND window, std::chrono::milliseconds timeout);

}  // namespace e2e
