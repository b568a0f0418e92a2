// The screen as a user sees it: pixel colours of the desktop and screenshots written as
// 24-bit BMP files. Windows-only, test side.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The colour on the screen at a point (0x00BBGGRR), read through the desktop's DC;
// CLR_INVALID outside the screen.
COLORREF ScreenPixel(int x, int y);

// Writes the whole primary screen to a BMP file. False when capturing or writing failed.
bool SaveScreenshot(const std::wstring& path);

}  // namespace e2e
