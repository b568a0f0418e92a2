// The program's own icon, for the main window's class and the tray's delete.
#pragma once

#include <windows.h>

// LoadImageW of the icon resource with these arguments. The icon is the program's own
// resource: it is missing only from a broken build, and then the class shows the system's
// default icon and the tray's delete, which ignores the icon, works.
HICON LoadApplicationIcon(int width, int height, UINT flags);
