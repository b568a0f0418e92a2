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

// The desktop's display mode changed for its lifetime: ChangeDisplaySettingsExW, which
// resizes Wine's virtual desktop at once (its taskbar follows, every top-level window gets
// WM_DISPLAYCHANGE) and lasts until the wineserver ends, so the end puts the registry's mode
// back for the tests that follow.
class DisplayModeChange {
 public:
  DisplayModeChange(int width, int height);
  ~DisplayModeChange();
  DisplayModeChange(const DisplayModeChange&) = delete;
  DisplayModeChange& operator=(const DisplayModeChange&) = delete;
  // DISP_CHANGE_SUCCESSFUL (0) or the failure ChangeDisplaySettingsExW gave.
  LONG Result() const { return result_; }

 private:
  LONG result_;
};

}  // namespace e2e
