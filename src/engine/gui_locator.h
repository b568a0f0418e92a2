// The fishing interface's ten-pixel colour signature and the screen scan that finds it.
// Portable C++, engine side of the seam.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/platform.h"

// Ten horizontally adjacent pixels of the fishing interface, left to right; found at the
// position of element 0.
inline constexpr std::array<ColorRef, 10> GuiSignature = {
    0x0A0A0A, 0x0A0A0A, 0x030303, 0x020202, 0x010101,
    0x000003, 0x010132, 0x060606, 0x003043, 0x000000,
};

// A progress report every this many rows.
inline constexpr std::int32_t kRowsPerReport = 10;

// The rows one capture of the band search takes at a width: whole report bands, one on a wide
// area, several on a narrow one (at least 64 Ki pixels).
std::int32_t RowsPerCapture(std::int32_t width);

enum class LocatorMode {
  Band,         // one capture per band of rows (RowsPerCapture), one session, searched in memory
  SinglePixel,  // one GetGamePixel per compared pixel: the reference
};

enum class ScanOutcome { Found, NotFound, Stopped };

struct ScanResult {
  ScanOutcome outcome = ScanOutcome::NotFound;
  std::int32_t x = 0;  // the hit, when outcome is Found
  std::int32_t y = 0;
};

// What the scan asks of its caller. UI thread.
struct ScanRowHooks {
  std::function<bool()> stopRequested;            // at the start of every row; true stops
  std::function<void(std::int32_t y)> reportRow;  // every tenth row, after the stop test
};

// Scans the screen area's rows top to bottom, columns area.left..area.right-10, for
// GuiSignature read through gameWnd; the first hit in row-major order wins and tries overlap.
// reportRow is given the screen row. In band mode the game window's client area is read at
// the start and checked after the last band (and after a failed band): should it have moved,
// the area is searched again, with its row tests and reports, where the window is now.
ScanResult ScanForGui(Platform& platform, WindowHandle gameWnd, const WindowRect& area,
                      const ScanRowHooks& hooks, LocatorMode mode = LocatorMode::Band);

// First column x in 0..width-10 where row[x..x+9] equals GuiSignature; -1 when there is none.
std::int32_t FindGuiInRow(const ColorRef* row, std::int32_t width);

// The same scan for the signature in another pixel order (a DIB's 0x00RRGGBB, say), so pixels
// are searched where they lie, without a conversion.
std::int32_t FindSignatureInRow(const std::uint32_t* row, std::int32_t width,
                                const std::array<std::uint32_t, 10>& signature);
