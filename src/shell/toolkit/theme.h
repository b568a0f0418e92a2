// Whether the desktop draws this program with visual styles. Shell side (Win32).
#pragma once

namespace toolkit {

// IsAppThemed, looked up at run time so the program also starts where uxtheme is missing
// (then: false, the classic theme).
bool VisualStylesActive();

}  // namespace toolkit
