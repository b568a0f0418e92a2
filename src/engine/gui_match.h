// The signature search with tolerance: over a captured area it ranks every place by how close
// its ten pixels come to GuiSignature, names the likely reason an exact search fails there,
// and predicts what the worker would do with probes derived from the best place. Portable C++,
// engine side of the seam.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/gui_locator.h"
#include "engine/platform.h"
#include "engine/probes.h"

inline constexpr std::size_t kSignatureSize = GuiSignature.size();

// The largest per-channel difference that still counts as the same colour seen through a
// filter (night light, a colour profile, gamma). The signature's two reddish elements make a
// chance place this close very unlikely.
inline constexpr int kNearTolerance = 16;
// A run of at least this many exactly matching neighbours counts as a cut signature; shorter
// runs of the dark elements occur anywhere on a dark screen.
inline constexpr int kMinPartialRun = 3;

// Greatest of the three channel differences; kUnreadableDifference when either is unreadable.
inline constexpr int kUnreadableDifference = 256;
int ChannelDifference(ColorRef a, ColorRef b);

// Rows [top, top + height) of the screen, columns [left, left + width), row-major, with
// CLR_INVALID wherever the game window's client area does not lie.
struct CapturedArea {
  const ColorRef* pixels = nullptr;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  // CLR_INVALID outside the area.
  ColorRef At(std::int32_t x, std::int32_t y) const;
};

struct GuiCandidate {
  std::int32_t x = 0;  // screen position of element 0
  std::int32_t y = 0;
  int exact = 0;  // elements equal to the signature's
  int worst = 0;  // largest channel difference of the elements that are not
  // The longest run of consecutive exact elements, [runFirst, runEnd); the first of equal ones.
  int runFirst = 0;
  int runEnd = 0;
  std::array<ColorRef, kSignatureSize> found{};

  bool Near() const { return worst <= kNearTolerance; }
};

// Better first: every element near before any element far, then more exact elements, then a
// longer exact run, then a smaller worst difference; equal places keep row-major order.
bool RanksAbove(const GuiCandidate& a, const GuiCandidate& b);

enum class GuiMismatch {
  Exact,        // all ten equal: the exact search finds it here
  ColourShift,  // all ten within kNearTolerance: something between game and screen shifts colours
  PartialRun,   // a run of exact elements that breaks off: covered or cut at that element
  NothingNear,  // the interface is not open, or not on this screen
};

struct GuiMatchReport {
  std::vector<GuiCandidate> best;  // ranked, best first; empty when no place fits the area
  GuiMismatch cause = GuiMismatch::NothingNear;  // read from the best place
};

// Ranks every place of the area (element 0 in columns left .. left + width - 10) and keeps
// the `keep` best.
GuiMatchReport MatchGui(const CapturedArea& area, std::size_t keep = 5);

// The probes placed from a signature position, as the command places them, read live
// through the game window as the worker reads them.
struct ProbeReading {
  const ProbeRow* row = &kProbeTable[0];  // the probe's row
  TProbe probe;
  ColorRef read = CLR_INVALID;
  bool fires = false;
};

// What a pass of the worker would do with probes placed from a signature position: every
// probe read, and the first one that fires, which the pass would act on.
struct ProbePrediction {
  std::array<ProbeReading, kProbeCount> probes{};  // in the table's order
  int firstToAct = -1;                             // index into probes; -1 when no probe fires
};

ProbePrediction PredictProbes(Platform& platform, WindowHandle gameWnd, std::int32_t x,
                              std::int32_t y);
