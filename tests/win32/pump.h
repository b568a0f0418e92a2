// The application's messages run for a while, as its loop would run them. Windows-only, test
// side.
#pragma once

#include <windows.h>

#include "shell/toolkit/application.h"

// Runs the application's messages for `ms` milliseconds, as its loop would.
inline void PumpFor(toolkit::Application& application, DWORD ms) {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < ms) {
    application.ProcessMessages();
    ::Sleep(5);
  }
}
