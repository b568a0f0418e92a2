// The notification area: the program's icon as Wine's taskbar draws it, the tray callbacks
// the shell would send, and the shell's restart as the icon's program sees it. Windows-only,
// test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <ostream>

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

// A balloon notice of the notification area (a shown top-level tooltip window with the balloon
// style, of any process), waiting up to the timeout; nullptr when none shows.
HWND WaitForBalloon(std::chrono::milliseconds timeout);

// The tray callback as the shell sends it to the icon's window.
void PostTrayCallback(HWND window, UINT mouseMessage);
// A left click on the icon as the shell reports it: the press, then the release.
void PostTrayClick(HWND window);
// The registered "TaskbarCreated" message, posted to every top-level window of the process,
// as the shell's broadcast would reach them (Wine 8 never broadcasts it by itself).
void BroadcastTaskbarCreated(DWORD processId);
// Removes the icon of owner from the notification area behind its program's back, as a
// restarting shell loses it.
void DropTrayIcon(HWND owner);

}  // namespace e2e
