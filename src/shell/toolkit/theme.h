// Whether the desktop draws this program with visual styles.
#pragma once

#include <windows.h>

#include "win32util/lookup.h"

namespace toolkit {

// IsAppThemed, looked up at run time so the program also starts where uxtheme is missing
// (then: false, the classic theme).
inline bool VisualStylesActive() {
  const auto isAppThemed = win32util::LookUp<BOOL(WINAPI*)()>(L"uxtheme.dll", "IsAppThemed");
  return isAppThemed != nullptr && isAppThemed() != FALSE;
}

}  // namespace toolkit
