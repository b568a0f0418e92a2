// The fishing interface as a game draws it for the display tests: the signature and, around
// it, the probe colours one pass reads in full and answers with the last probe's action
// alone; and that pass, run by a worker on a thread of its own. Test side of the seam; header-only.
#pragma once

#include <vector>

#include "engine/fishing_state.h"
#include "engine/gui_locator.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "support/bounded_wait.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace sim {

// The probe the drawn interface calls for: the pass's last, so the pass reads every probe
// before it acts.
inline constexpr ProbeId kDrawnAnswer = kProbeTable.back().id;

// The colour drawn at each probe, in the order a pass reads them: the answer's colour calls
// for its action, every other colour calls for none.
inline std::vector<ColorRef> DrawnColours() {
  std::vector<ColorRef> colours;
  for (const ProbeRow& row : kProbeTable) {
    const bool fires = row.id == kDrawnAnswer;
    const auto expected = static_cast<ColorRef>(row.color);
    // A colour of its own for each probe that is not there.
    const auto other = static_cast<ColorRef>(0x0000A0 + IndexOf(row.id));
    colours.push_back(fires == row.firesOnMatch ? expected : other);
  }
  return colours;
}

// Paints the interface with its signature at `at` of the game window's DC.
inline void PaintInterface(SimDesktop& desktop, ScreenPoint at) {
  desktop.PaintGame(at.x, at.y, {GuiSignature.begin(), GuiSignature.end()});
  const std::vector<ColorRef> colours = DrawnColours();
  for (std::size_t i = 0; i < kProbeCount; ++i)
    desktop.PaintGame(at.x + kProbeTable[i].dx, at.y + kProbeTable[i].dy, {colours[i]});
}

// One worker pass on a thread of its own, which starts DPI-unaware as every new thread does;
// the colours its reads gave: its live reads, or its probes' points in the copy it took of
// them (the window has not moved since the start, so they lie at the probes' own points).
inline std::vector<ColorRef> RunOnePass(SimDesktop& desktop, FakeUi& ui, FishingState& state) {
  desktop.RecordPixelValues();
  const std::size_t bandsBefore = desktop.CapturedBands().size();
  desktop.At(desktop.Now() + 1, [&state] { state.FishingActive = false; });
  {
    // Ends within a bound, or the program does: a worker that never ends would hang the suite.
    BoundedThread worker([&] { TFishing(desktop, ui, state).Execute(); });
  }
  const std::vector<SimDesktop::CapturedBand> bands = desktop.CapturedBands();
  if (bands.size() == bandsBefore)
    return desktop.PixelValues();
  std::vector<ColorRef> copied;
  for (const TProbe& probe : state.Probes)
    copied.push_back(bands.back().At(probe.X, probe.Y).value_or(0xBADBAD));
  return copied;
}

}  // namespace sim
