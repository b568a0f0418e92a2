// The Win32 screen capture session behind Platform::BeginScreenCapture: one window DC held
// for a whole search or run, a memory DC and DIB section kept from band to band. Windows-only.
#pragma once

#include <memory>

#include "engine/platform.h"

// A session through the window's client DC; nullptr when the window gives no DC.
std::unique_ptr<ScreenCapture> BeginWin32ScreenCapture(WindowHandle window);
