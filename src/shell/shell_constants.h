// The windows' background colour and the main window's private tray message, for the shell
// and the end-to-end driver that posts tray callbacks.
#pragma once

#include <windows.h>

// The background of the main and the help window.
inline constexpr COLORREF kWindowColor = RGB(34, 28, 20);

// The tray icon's callback to the main window; lParam is the mouse message over the icon.
inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 1;
