// Pictures of what a user sees, for comparing stacking: the X server's root window (which
// shows the real stacking of every window) and a window's own client picture. Windows-only,
// test side, under Wine.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace e2e {

// Colours 0x00BBGGRR, row-major from the top-left; empty when none could be had.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
};

// A screen rectangle as the X server shows it, taken from its root window with ImageMagick's
// `import` (a Linux program, which Wine starts like any other). Under Wine a window DC or the
// screen DC shows Wine's own picture of its windows, not what X stacks over them.
Picture XRootPicture(const RECT& area,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The window's client area as the window itself drew it, read through its DC.
Picture WindowPicture(HWND window);

// The share of pixels in which two pictures of one size agree; 0 when their sizes differ.
double Agreement(const Picture& a, const Picture& b);

}  // namespace e2e
