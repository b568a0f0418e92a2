/* Holds the Wine desktop open for as long as it runs. wineserver closes a virtual desktop a
 * moment after the last program on it has gone; the next program then finds no desktop and
 * no taskbar until its first window starts a new one. scripts/winedesk builds and starts it.
 * A message-only window ties the process to the desktop and shows nothing. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  if (CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL) == NULL)
    return 1;
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0)
    DispatchMessageW(&message);
  return 0;
}
