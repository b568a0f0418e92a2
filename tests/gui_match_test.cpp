// Tests of the signature search with tolerance on the simulated desktop: which place ranks
// best, what it found element by element, the cause it names, and the probes it predicts
// against what the worker really does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui_locator.h"
#include "engine/gui_match.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/uFishing.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace {

using sim::SimDesktop;

// Each channel moved by `by` and held in 0..255, as a filter over the game would.
ColorRef Shifted(ColorRef colour, int by) {
  ColorRef out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = std::clamp(static_cast<int>((colour >> shift) & 0xFF) + by, 0, 255);
    out |= static_cast<ColorRef>(channel) << shift;
  }
  return out;
}

std::vector<ColorRef> SignatureShiftedBy(int by) {
  std::vector<ColorRef> colours;
  for (const ColorRef colour : GuiSignature)
    colours.push_back(Shifted(colour, by));
  return colours;
}

// The whole screen captured through one session, as the check program captures it.
struct Capture {
  explicit Capture(SimDesktop& desktop)
      : pixels(static_cast<std::size_t>(desktop.Width()) * desktop.Height()) {
    auto session = desktop.BeginScreenCapture(SimDesktop::kGameWindow);
    EXPECT_TRUE(session &&
                session->CaptureBand(0, 0, desktop.Width(), desktop.Height(), pixels.data()));
    area = {pixels.data(), 0, 0, desktop.Width(), desktop.Height()};
  }
  std::vector<ColorRef> pixels;
  CapturedArea area;
};

constexpr std::int32_t kX = 90;
constexpr std::int32_t kY = 70;

TEST(GuiMatch, NamesTheCauseAndFindsThePlaceOnADarkScreen) {
  // Black is the hardest background: element 9 matches it exactly everywhere.
  const ColorRef white = 0xFFFFFF;
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> paint;
    GuiMismatch cause;
    int exact;  // of the best place, which must be (kX, kY) unless the cause is NothingNear
    int worst;
    int runFirst = 0;
    int runEnd = 0;
  };
  auto cut = [&](int k) {
    return [=](SimDesktop& d) {
      std::vector<ColorRef> colours(GuiSignature.begin(), GuiSignature.end());
      std::fill(colours.begin() + k, colours.end(), white);
      d.Paint(kX, kY, colours);
    };
  };
  auto shifted = [](int by) {
    return [=](SimDesktop& d) { d.Paint(kX, kY, SignatureShiftedBy(by)); };
  };
  auto cover = [&](std::int32_t left, std::int32_t right) {
    return [=](SimDesktop& d) {
      d.Paint(kX, kY, SignatureShiftedBy(0));
      for (std::int32_t y = kY - 4; y < kY + 4; ++y)
        d.Paint(left, y, std::vector<ColorRef>(right - left, 0x4080C0));
    };
  };
  const Case cases[] = {
      {"exact", shifted(0), GuiMismatch::Exact, 10, 0},
      {"shifted +1", shifted(1), GuiMismatch::ColourShift, 0, 1},
      {"shifted +2", shifted(2), GuiMismatch::ColourShift, 0, 2},
      // Held at 0, the black element and the (1, 1, 1) one stay exact or one unit off.
      {"shifted -2", shifted(-2), GuiMismatch::ColourShift, 1, 2},
      {"cut at element 3", cut(3), GuiMismatch::PartialRun, 3, 255, 0, 3},
      {"cut at element 8", cut(8), GuiMismatch::PartialRun, 8, 255, 0, 8},
      {"right part covered", cover(kX + 6, kX + 40), GuiMismatch::PartialRun, 6, 192, 0, 6},
      {"left part covered", cover(kX - 20, kX + 4), GuiMismatch::PartialRun, 6, 190, 4, 10},
      {"wholly covered", cover(kX - 20, kX + 40), GuiMismatch::NothingNear, 0, 0},
      {"cut at element 2", cut(2), GuiMismatch::NothingNear, 0, 0},
      {"absent", [](SimDesktop&) {}, GuiMismatch::NothingNear, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(320, 200, 0x000000);
    // Decoys: a shift too large to be a filter, and a run of the first two elements.
    desktop.Paint(20, 20, SignatureShiftedBy(kNearTolerance + 1));
    desktop.Paint(200, 150, {GuiSignature[0], GuiSignature[1]});
    c.paint(desktop);
    const Capture capture(desktop);

    const GuiMatchReport report = MatchGui(capture.area);
    EXPECT_EQ(report.cause, c.cause);
    ASSERT_FALSE(report.best.empty());
    EXPECT_TRUE(std::is_sorted(report.best.begin(), report.best.end(), RanksAbove));
    const GuiCandidate& best = report.best.front();
    if (c.cause == GuiMismatch::NothingNear)
      continue;
    EXPECT_EQ(best.x, kX);
    EXPECT_EQ(best.y, kY);
    EXPECT_EQ(best.exact, c.exact);
    EXPECT_EQ(best.worst, c.worst);
    for (std::size_t i = 0; i < kSignatureSize; ++i)
      EXPECT_EQ(best.found[i], desktop.PixelAt(kX + static_cast<std::int32_t>(i), kY)) << i;
    if (c.cause == GuiMismatch::PartialRun) {
      EXPECT_EQ(best.runFirst, c.runFirst);
      EXPECT_EQ(best.runEnd, c.runEnd);
    }
  }
}

TEST(GuiMatch, AnExactPlaceIsTheOneTheExactSearchFinds) {
  SimDesktop desktop(300, 120, 0x102030);
  desktop.Paint(10, 5, SignatureShiftedBy(1));  // above both, but not exact
  desktop.Paint(200, 40, SignatureShiftedBy(0));
  desktop.Paint(30, 40, SignatureShiftedBy(0));
  desktop.Paint(5, 90, SignatureShiftedBy(0));
  const Capture capture(desktop);

  const GuiMatchReport report = MatchGui(capture.area, 4);
  const ScanRowHooks hooks{[] { return false; }, [](std::int32_t) {}};
  const ScanResult scan = ScanForGui(desktop, SimDesktop::kGameWindow,
                                     {0, 0, desktop.Width(), desktop.Height()}, hooks);
  ASSERT_EQ(scan.outcome, ScanOutcome::Found);
  ASSERT_EQ(report.cause, GuiMismatch::Exact);
  EXPECT_EQ(report.best[0].x, scan.x);
  EXPECT_EQ(report.best[0].y, scan.y);
  // The other exact places follow in row-major order, then the shifted one.
  ASSERT_EQ(report.best.size(), 4u);
  EXPECT_EQ(report.best[1].x, 200);
  EXPECT_EQ(report.best[2].y, 90);
  EXPECT_EQ(report.best[3].y, 5);
}

TEST(GuiMatch, AreasWithoutAPlaceGiveNoCandidate) {
  const std::vector<ColorRef> pixels(9 * 4, GuiSignature[0]);
  for (const CapturedArea area :
       {CapturedArea{pixels.data(), 0, 0, 9, 4}, CapturedArea{pixels.data(), 0, 0, 10, 0},
        CapturedArea{nullptr, 0, 0, 100, 100}}) {
    const GuiMatchReport report = MatchGui(area);
    EXPECT_TRUE(report.best.empty());
    EXPECT_EQ(report.cause, GuiMismatch::NothingNear);
  }
}

TEST(GuiMatch, EqualPlacesKeepRowMajorOrderWhereverTheyLie) {
  // 12 columns (places at 0, 1 and 2) by 5 rows; grey rows hold no exact element, black rows
  // match element 9 at every place, so all their places rank equal.
  constexpr ColorRef kGrey = 0x808080;
  struct Case {
    const char* name;
    std::vector<ColorRef> rows;  // one colour a row
    std::vector<std::pair<std::int32_t, std::int32_t>> best;
  };
  const Case cases[] = {
      {"all in the first rows",
       {0, 0, kGrey, kGrey, kGrey},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"all in the last rows",
       {kGrey, kGrey, kGrey, 0, 0},
       {{0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}}},
      {"across the middle", {kGrey, 0, 0, 0, kGrey}, {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ColorRef> pixels;
    for (const ColorRef row : c.rows)
      pixels.insert(pixels.end(), 12, row);
    const GuiMatchReport report = MatchGui(CapturedArea{pixels.data(), 0, 0, 12, 5});
    std::vector<std::pair<std::int32_t, std::int32_t>> best;
    for (const GuiCandidate& candidate : report.best)
      best.emplace_back(candidate.x, candidate.y);
    EXPECT_EQ(best, c.best);
  }
}

TEST(GuiMatch, UnreadablePixelsAreFartherThanAnyColour) {
  // The client area ends four pixels into the signature.
  SimDesktop desktop(100, 40, 0x000000);
  desktop.Paint(40, 20, SignatureShiftedBy(0));
  desktop.MoveGameWindow({0, 0, 44, 40});
  const Capture capture(desktop);
  const GuiMatchReport report = MatchGui(capture.area);
  ASSERT_EQ(report.cause, GuiMismatch::PartialRun);
  EXPECT_EQ(report.best[0].x, 40);
  EXPECT_EQ(report.best[0].worst, kUnreadableDifference);
  EXPECT_EQ(report.best[0].found[4], CLR_INVALID);
  EXPECT_EQ(report.best[0].runEnd, 4);
}

// The prediction's first action is the action the worker takes in one pass: for nothing
// firing, and for each probe of the table firing alone and with the probe after it.
TEST(ProbePrediction, ActsAsTheWorkerWould) {
  struct Case {
    std::string name;
    std::vector<ProbeId> firing;
    int firstToAct;
  };
  std::vector<Case> cases = {{"nothing fires", {}, -1}};
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const std::string name = kProbeTable[i].name;
    cases.push_back({name, {ProbeAt(i)}, static_cast<int>(i)});
    if (i + 1 < kProbeCount)
      cases.push_back({name + " and the next", {ProbeAt(i), ProbeAt(i + 1)}, static_cast<int>(i)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(400, 200);
    FishingState state;
    // A hit whose x and y differ, so a prediction that swapped them reads elsewhere.
    const ScreenPoint hit{120, 90};
    FillProbes(state, hit.x, hit.y);
    for (const ProbeRow& row : kProbeTable) {
      const TProbe& probe = state.Probe(row.id);
      const bool fire = std::find(c.firing.begin(), c.firing.end(), row.id) != c.firing.end();
      desktop.SetPixel(probe.X, probe.Y,
                       fire == row.firesOnMatch ? static_cast<ColorRef>(probe.Color) : 0x010203);
    }

    const ProbePrediction prediction =
        PredictProbes(desktop, SimDesktop::kGameWindow, hit.x, hit.y);
    EXPECT_EQ(prediction.firstToAct, c.firstToAct);
    for (std::size_t i = 0; i < kProbeCount; ++i) {
      EXPECT_EQ(prediction.probes[i].row, &kProbeTable[i]);
      // Where the row places its probe, not what FillProbes (which the prediction calls) says.
      EXPECT_EQ(prediction.probes[i].probe.X, hit.x + kProbeTable[i].dx);
      EXPECT_EQ(prediction.probes[i].probe.Y, hit.y + kProbeTable[i].dy);
    }

    state.GameWnd = SimDesktop::kGameWindow;
    RecordClientArea(desktop, state);
    state.FishingActive = true;
    desktop.At(1, [&] { state.FishingActive = false; });
    sim::FakeUi ui(desktop);
    TFishing(desktop, ui, state).Execute();
    const auto mouse = desktop.Mouse();
    const auto keys = desktop.Keys();
    if (c.firstToAct < 0) {
      EXPECT_TRUE(mouse.empty() && keys.empty());
      continue;
    }
    // The worker's first action is the predicted probe's.
    const ProbeRow& acting = kProbeTable.at(static_cast<std::size_t>(c.firstToAct));
    switch (acting.action) {
      case ProbeAction::LeftDoubleClick:
        ASSERT_FALSE(mouse.empty());
        EXPECT_EQ(mouse[0].flags, win::kMouseLeftDown);
        EXPECT_TRUE(keys.empty());
        break;
      case ProbeAction::RightDoubleClick:
        ASSERT_FALSE(mouse.empty());
        EXPECT_EQ(mouse[0].flags, win::kMouseRightDown);
        EXPECT_TRUE(keys.empty());
        break;
      case ProbeAction::TapKey:
      case ProbeAction::PressKey:
        ASSERT_FALSE(keys.empty());
        EXPECT_TRUE(mouse.empty());
        EXPECT_EQ(keys.back().key.wVk, acting.key);
        break;
    }
  }
}

TEST(ProbePrediction, ProbesOffTheClientAreaReadInvalid) {
  // A place in row 30 puts the key-1 probe 30 rows above the screen: it reads nothing, which
  // is a mismatch, so it fires; Q, E and R read nothing and do not.
  SimDesktop desktop(400, 200, 0x555555);
  const ProbePrediction prediction = PredictProbes(desktop, SimDesktop::kGameWindow, 10, 30);
  constexpr std::size_t kKey1 = IndexOf(ProbeId::Key1);
  EXPECT_EQ(prediction.probes[kKey1].read, CLR_INVALID);
  EXPECT_TRUE(prediction.probes[kKey1].fires);
  EXPECT_EQ(prediction.firstToAct, static_cast<int>(kKey1));
}

}  // namespace
