// Scoped wrappers for the GDI handles the toolkit paints with. Shell side (Win32).
#pragma once

#include <windows.h>

#include "win32util/handles.h"

namespace toolkit {

using win32util::Bitmap;
using win32util::Brush;
using win32util::Font;
using win32util::MemoryDc;
using win32util::PaintScope;
using win32util::Selection;
using win32util::WindowDc;

// A bold font of the given character height in pixels (a negative LOGFONT height).
Font CreateBoldFont(const wchar_t* face, int characterHeight);

}  // namespace toolkit
