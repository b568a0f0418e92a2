// The check benchmark's floor: the least any check of the game must do under Wine, built as the
// check is. It finds the game window by its title and reads one pixel of it, so user32, gdi32
// and the display driver are loaded and asked once. Exit code 0 when the pixel was read.
#include <windows.h>

int wmain() {
  const HWND game = ::FindWindowW(nullptr, L"GameClient");
  if (game == nullptr)
    return 1;
  const HDC dc = ::GetDC(game);
  const COLORREF pixel = ::GetPixel(dc, 0, 0);
  ::ReleaseDC(game, dc);
  return pixel == CLR_INVALID ? 2 : 0;
}
