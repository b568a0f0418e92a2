// Resource identifiers shared by the .rc script and the shell. Plain macros: windres reads it.
#pragma once

#define IDI_APP 1  // application icon, 45 x 37, 32 bits per pixel

#define IDB_FORM 101          // main window background, 200 x 100, 24 bpp
#define IDB_BUTTON 102        // fishing button, 180 x 49, 24 bpp
#define IDB_BUTTON_HOVER 103  // fishing button under the pointer, 180 x 49, 24 bpp
#define IDB_STATUS_STRIP 104  // status strip, 1 x 17, 24 bpp, stretched to 194 x 20
#define IDB_TRAY_IDLE 105     // tray picture 0: red frame, 32 x 32, 32 bpp
#define IDB_TRAY_ACTIVE 106   // tray picture 1: green frame, 32 x 32, 32 bpp
#define IDB_HELP_CAPTION 107  // help window caption strip, 1 x 22, 24 bpp, stretched to 434
#define IDB_HELP_CLOSE 108    // help window close glyph, 22 x 22, 24 bpp
#define IDB_HELP_TITLE 109    // help window title picture, 104 x 22, 24 bpp
