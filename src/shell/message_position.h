// Where the pointer was when the message being handled was posted.
#pragma once

#include <windows.h>

#include <windowsx.h>

#include "engine/platform.h"

// A press or a tray callback judged where it was made, not where the pointer has gone since.
inline ScreenPoint MessagePosition() {
  const DWORD at = ::GetMessagePos();
  return ScreenPoint{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}
