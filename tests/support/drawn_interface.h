// The fishing interface as a game draws it for the display tests: the signature and, around
// it, the six probe colours one pass reads in full and answers with R alone; and that pass,
// run by a worker on a thread of its own. Test side of the seam; header-only.
#pragma once

#include <thread>
#include <vector>

#include "engine/fishing_state.h"
#include "engine/gui_locator.h"
#include "engine/uFishing.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace sim {

struct DrawnProbe {
  std::int32_t dx;
  std::int32_t dy;
  ColorRef color;
};
// In the order a pass reads them.
inline constexpr DrawnProbe kDrawnProbes[] = {
    {120, -10, 0x555555},  // left click: its colour, no click
    {160, -10, 0x555555},  // right click: its colour, no click
    {50, -60, 0x003D8B},   // key 1: its colour, no tap
    {0, -10, 0x0000A1},    // Q: another colour
    {20, -10, 0x0000A2},   // E: another colour
    {70, -10, 0xFDA561},   // R: its colour, pressed
};

inline std::vector<ColorRef> DrawnColours() {
  std::vector<ColorRef> colours;
  for (const DrawnProbe& probe : kDrawnProbes)
    colours.push_back(probe.color);
  return colours;
}

// Paints the interface with its signature at `at` of the game window's DC.
inline void PaintInterface(SimDesktop& desktop, ScreenPoint at) {
  desktop.PaintGame(at.x, at.y, {GuiSignature.begin(), GuiSignature.end()});
  for (const DrawnProbe& probe : kDrawnProbes)
    desktop.PaintGame(at.x + probe.dx, at.y + probe.dy, {probe.color});
}

// One worker pass on a thread of its own, which starts DPI-unaware as every new thread does;
// the colours its reads gave.
inline std::vector<ColorRef> RunOnePass(SimDesktop& desktop, FakeUi& ui, FishingState& state) {
  desktop.RecordPixelValues();
  desktop.At(desktop.Now() + 1, [&state] { state.FishingActive = false; });
  std::thread([&] { TFishing(desktop, ui, state).Execute(); }).join();
  return desktop.PixelValues();
}

}  // namespace sim
