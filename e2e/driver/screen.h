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

// The screenshots of failed tests go to "e2e-screenshots" in the build tree, beside the folder
// of the running executable (build/mingw/bin), never into the working directory. Saves one
// there as name.bmp (name in ASCII); its path, or empty when it could not be written.
std::wstring SaveFailureScreenshot(const std::string& name);

}  // namespace e2e
