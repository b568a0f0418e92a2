// The program's private window messages, in one place. Shell side (Win32).
#pragma once

#include <windows.h>

namespace messages {

// The tray icon's callback to the main window; lParam is the mouse message over the icon.
inline constexpr UINT kTrayNotify = WM_USER + 1;
// A worker's closure for the application window to run; lParam points at the pending call.
inline constexpr UINT kSynchronize = WM_APP + 1;

}  // namespace messages

// The name the tray code is written against.
inline constexpr UINT WM_TRAYNOTIFY = messages::kTrayNotify;
