// Tests of the screen scan for the fishing interface, in both of its modes: where it finds
// the signature, the order of its row tests and reports, and what it reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui_locator.h"
#include "support/sim_desktop.h"

namespace {

using sim::Rect;
using sim::SimDesktop;

std::vector<ColorRef> Signature(std::size_t from = 0, std::size_t to = GuiSignature.size()) {
  return {GuiSignature.begin() + from, GuiSignature.begin() + to};
}

// The scan with hooks that record "T<y>" for each row test and "R<y>" for each report.
struct Scan {
  explicit Scan(SimDesktop& desktop, LocatorMode mode, std::int32_t stopAtRow = -1) {
    std::int32_t row = 0;
    const ScanRowHooks hooks{
        [&] {
          Record('T', row);
          return row++ == stopAtRow;
        },
        [&](std::int32_t y) { Record('R', y); },
    };
    result = ScanForGui(desktop, SimDesktop::kGameWindow, {0, 0, desktop.Width(), desktop.Height()},
                        hooks, mode);
  }
  // Appends rather than "T" + to_string: GCC 12 warns falsely (-Wrestrict) on that operator+.
  void Record(char kind, std::int32_t y) {
    std::string event(1, kind);
    event += std::to_string(y);
    events.push_back(std::move(event));
  }
  std::size_t Count(char kind) const {
    std::size_t n = 0;
    for (const auto& e : events)
      n += e[0] == kind;
    return n;
  }
  ScanResult result;
  std::vector<std::string> events;
};

class LocatorTest : public ::testing::TestWithParam<LocatorMode> {};

INSTANTIATE_TEST_SUITE_P(Modes, LocatorTest,
                         ::testing::Values(LocatorMode::Band, LocatorMode::SinglePixel),
                         [](const auto& info) {
                           return info.param == LocatorMode::Band ? "Band" : "SinglePixel";
                         });

TEST_P(LocatorTest, FindsTheFirstHitInRowMajorOrder) {
  struct Plant {
    std::int32_t x, y;
    std::vector<ColorRef> colors;
  };
  struct Case {
    const char* name;
    std::vector<Plant> plants;
    ScanOutcome outcome;
    std::int32_t x, y;
  };
  const std::vector<ColorRef> three0A = {0x0A0A0A, 0x0A0A0A, 0x0A0A0A};
  const Case cases[] = {
      {"top-left corner", {{0, 0, Signature()}}, ScanOutcome::Found, 0, 0},
      {"ends on the last column", {{50, 5, Signature()}}, ScanOutcome::Found, 50, 5},
      {"runs off the right edge", {{51, 5, Signature()}}, ScanOutcome::NotFound, 0, 0},
      {"two in one row", {{30, 7, Signature()}, {5, 7, Signature()}}, ScanOutcome::Found, 5, 7},
      {"two rows", {{40, 3, Signature()}, {0, 20, Signature()}}, ScanOutcome::Found, 40, 3},
      {"overlapping tries",
       {{10, 12, three0A}, {13, 12, Signature(2)}},
       ScanOutcome::Found,
       11,
       12},
      {"last row", {{20, 29, Signature()}}, ScanOutcome::Found, 20, 29},
      {"nothing", {}, ScanOutcome::NotFound, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(60, 30, 0x111111);
    for (const Plant& plant : c.plants)
      desktop.Paint(plant.x, plant.y, plant.colors);
    const Scan scan(desktop, GetParam());
    EXPECT_EQ(scan.result.outcome, c.outcome);
    if (c.outcome == ScanOutcome::Found) {
      EXPECT_EQ(scan.result.x, c.x);
      EXPECT_EQ(scan.result.y, c.y);
      EXPECT_EQ(scan.Count('T'), static_cast<std::size_t>(c.y) + 1);  // the scan ends at once
    }
  }
}

TEST_P(LocatorTest, ASignatureBrokenAtAnyElementIsNoHit) {
  for (std::size_t broken = 1; broken < GuiSignature.size(); ++broken) {
    SimDesktop desktop(40, 12, 0x111111);
    std::vector<ColorRef> colors = Signature();
    colors[broken] ^= 0x000100;  // one unit of green
    desktop.Paint(3, 4, colors);
    EXPECT_EQ(Scan(desktop, GetParam()).result.outcome, ScanOutcome::NotFound) << broken;
  }
}

TEST_P(LocatorTest, OnlyASignatureWhollyInsideTheClientAreaIsAHit) {
  struct Case {
    sim::Rect client;
    ScanOutcome outcome;
  };
  const Case cases[] = {
      {{15, 4, 25, 5}, ScanOutcome::Found},      // exactly the ten pixels
      {{0, 0, 24, 12}, ScanOutcome::NotFound},   // the last one cut off
      {{16, 0, 40, 12}, ScanOutcome::NotFound},  // the first one cut off
      {{0, 5, 40, 12}, ScanOutcome::NotFound},   // the row above the client area
      {{0, 0, 40, 4}, ScanOutcome::NotFound},    // the row below it
  };
  for (const Case& c : cases) {
    SimDesktop desktop(40, 12, 0x111111);
    desktop.Paint(15, 4, Signature());
    desktop.OpenGameWindow(L"GameClient", c.client);
    EXPECT_EQ(Scan(desktop, GetParam()).result.outcome, c.outcome)
        << c.client.left << "," << c.client.top << "," << c.client.right << "," << c.client.bottom;
  }
}

TEST_P(LocatorTest, FindsTheSignatureOfAWindowPastTheTopLeftEdgeWhereItIs) {
  SimDesktop desktop(400, 300, 0x111111);
  desktop.ShiftWindowDcReadsPastTopLeft();
  desktop.OpenGameWindow(L"GameClient", {-200, -100, 300, 250});
  desktop.Paint(100, 120, Signature());
  const Scan scan(desktop, GetParam());
  ASSERT_EQ(scan.result.outcome, ScanOutcome::Found);
  EXPECT_EQ(scan.result.x, 100);
  EXPECT_EQ(scan.result.y, 120);
}

TEST_P(LocatorTest, TestsEveryRowBeforeItsReportAndReportsEveryTenthRow) {
  SimDesktop desktop(30, 25, 0x111111);
  const Scan scan(desktop, GetParam());
  EXPECT_EQ(scan.result.outcome, ScanOutcome::NotFound);
  ASSERT_EQ(scan.events.size(), 25u + 3u);
  const std::vector<std::string> opening = {"T0", "R0", "T1"};
  EXPECT_EQ(std::vector<std::string>(scan.events.begin(), scan.events.begin() + 3), opening);
  EXPECT_EQ(scan.events[11], "T10");
  EXPECT_EQ(scan.events[12], "R10");
  EXPECT_EQ(scan.events[22], "T20");
  EXPECT_EQ(scan.events[23], "R20");
  EXPECT_EQ(scan.events.back(), "T24");
}

TEST_P(LocatorTest, StopsAtTheRowTestThatAsks) {
  SimDesktop desktop(30, 40, 0x111111);
  desktop.Paint(0, 20, Signature());
  const Scan scan(desktop, GetParam(), 13);
  EXPECT_EQ(scan.result.outcome, ScanOutcome::Stopped);
  EXPECT_EQ(scan.events.back(), "T13");
  EXPECT_EQ(scan.Count('R'), 2u);
}

TEST_P(LocatorTest, AScreenNarrowerThanTheSignatureReadsNothing) {
  for (std::int32_t width : {0, 1, 9}) {
    SimDesktop desktop(width, 25, GuiSignature[0]);
    const Scan scan(desktop, GetParam());
    EXPECT_EQ(scan.result.outcome, ScanOutcome::NotFound);
    EXPECT_EQ(scan.Count('T'), 25u);
    EXPECT_EQ(scan.Count('R'), 3u);
    EXPECT_EQ(desktop.PixelReads(), 0u);
    EXPECT_EQ(desktop.Captures(), 0);
    EXPECT_EQ(desktop.CaptureSessions(), 0);
  }
}

TEST(BandLocator, CapturesWholeBandsOfAtLeast64KiPixelsInOneSessionAndReadsNoSinglePixel) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    std::int32_t rowsPerCapture;
    int captures;
  };
  const Case cases[] = {
      {30, 25, 2180, 1},     // 218 bands of 300 pixels
      {640, 480, 100, 5},    // 10 bands of 6400 pixels
      {1920, 1080, 30, 36},  // 3 bands of 19 200 pixels
      {3840, 105, 10, 11},   // one band of 38 400 pixels, the last of 5 rows
      {6554, 20, 10, 2},     // one band past 64 Ki pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(RowsPerCapture(c.width), c.rowsPerCapture);
    SimDesktop desktop(c.width, c.height, 0x111111);
    desktop.Paint(4, c.height - 1, Signature());
    const Scan scan(desktop, LocatorMode::Band);
    EXPECT_EQ(scan.result.outcome, ScanOutcome::Found);
    EXPECT_EQ(scan.result.y, c.height - 1);
    EXPECT_EQ(desktop.Captures(), c.captures);
    EXPECT_EQ(desktop.CaptureSessions(), 1);
    EXPECT_EQ(desktop.OpenDcs(), 0);  // the session's DC is released with the scan
    EXPECT_EQ(desktop.PixelReads(), 0u);
    // The reports stay every tenth row whatever a capture takes.
    EXPECT_EQ(scan.Count('R'), static_cast<std::size_t>((c.height + 9) / 10));
  }
}

TEST(BandLocator, ReadsPixelByPixelWhereNoBandIsCaptured) {
  struct Case {
    const char* name;
    std::int32_t failingBand;  // -1 for none
    bool refuseSession;
    std::uint64_t pixelReads;
  };
  // Wide enough for captures of ten rows. Each row read live before the hit tries all 6991
  // columns; row 15 tries columns 0..7 and verifies nine more.
  constexpr std::int32_t kWidth = 7000;
  constexpr std::uint64_t kTries = kWidth - 9;
  const Case cases[] = {
      {"a failed band: rows 10..15 live", 10, false, 5u * kTries + 8u + 9u},
      {"no session: rows 0..15 live", -1, true, 15u * kTries + 8u + 9u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(kWidth, 30, 0x111111);
    desktop.Paint(7, 15, Signature());
    if (c.failingBand >= 0)
      desktop.FailCaptureOfBandAt(c.failingBand);
    if (c.refuseSession)
      desktop.RefuseCaptureSessions();
    const Scan scan(desktop, LocatorMode::Band);
    EXPECT_EQ(scan.result.outcome, ScanOutcome::Found);
    EXPECT_EQ(scan.result.x, 7);
    EXPECT_EQ(scan.result.y, 15);
    EXPECT_EQ(desktop.PixelReads(), c.pixelReads);
    EXPECT_EQ(desktop.OpenDcs(), 0);
  }
}

TEST(BandLocator, ReadsTheClientAreaOnceBeforeTheBandsAndOnceAfterTheLast) {
  struct Case {
    const char* name;
    bool signature;
    std::int32_t failingBand;  // -1 for none
    int clientAreaReads;
  };
  const Case cases[] = {
      {"no hit", false, -1, 2},
      {"a hit", true, -1, 2},
      {"a failed band reads it again before trying once more", false, 510, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(1920, 1080, 0x111111);
    if (c.signature)
      desktop.Paint(100, 900, Signature());
    if (c.failingBand >= 0)
      desktop.FailCaptureOfBandAt(c.failingBand);
    const Scan scan(desktop, LocatorMode::Band);
    EXPECT_EQ(scan.result.outcome, c.signature ? ScanOutcome::Found : ScanOutcome::NotFound);
    EXPECT_EQ(desktop.ClientAreaReads(), c.clientAreaReads);
    // The failed band is tried twice, then read pixel by pixel.
    const std::uint64_t liveRows = c.failingBand >= 0 ? RowsPerCapture(1920) : 0;
    EXPECT_EQ(desktop.PixelReads(), liveRows * (1920u - 9u));
  }
}

TEST(BandLocator, AWindowMovedDuringTheSearchIsSearchedAgainWhereItIsNow) {
  struct Case {
    const char* name;
    Rect before;
    ScreenPoint signatureBefore;
    std::int32_t moveAtReport;  // the screen row whose report moves the window
    Rect after;
    std::optional<ScreenPoint> signatureAfter;  // none: the window no longer shows it
  };
  // Until the search reads the client area again, the bands show the moved window's picture
  // as if it lay where it was: the first pass finds the signature at a place where it is not.
  const Case cases[] = {
      {"down, into rows not yet searched", {0, 0, 60, 50}, {7, 30}, 10, {0, 40, 60, 90}, {{7, 70}}},
      {"up, into rows already searched", {0, 50, 60, 100}, {7, 80}, 60, {0, 0, 60, 50}, {{7, 30}}},
      {"sideways", {0, 0, 40, 100}, {3, 60}, 20, {20, 0, 60, 100}, {{23, 60}}},
      {"closing the interface as it moves",
       {0, 0, 60, 50},
       {7, 30},
       10,
       {0, 40, 60, 90},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop(60, 100, 0x111111);
    desktop.MoveGameWindow(c.before);
    desktop.Paint(c.signatureBefore.x, c.signatureBefore.y, Signature());
    int reports = 0;
    bool moved = false;
    const ScanRowHooks hooks{
        [] { return false; },
        [&](std::int32_t y) {
          ++reports;
          if (moved || y != c.moveAtReport)
            return;
          moved = true;
          // The game draws itself at its new place.
          desktop.MoveGameWindow(c.after);
          for (std::int32_t row = 0; row < desktop.Height(); ++row)
            desktop.Paint(0, row, std::vector<ColorRef>(desktop.Width(), 0x111111));
          if (c.signatureAfter)
            desktop.Paint(c.signatureAfter->x, c.signatureAfter->y, Signature());
        },
    };
    const ScanResult result =
        ScanForGui(desktop, SimDesktop::kGameWindow, {0, 0, 60, 100}, hooks, LocatorMode::Band);
    if (c.signatureAfter) {
      EXPECT_EQ(result.outcome, ScanOutcome::Found);
      EXPECT_EQ(result.x, c.signatureAfter->x);
      EXPECT_EQ(result.y, c.signatureAfter->y);
    } else {
      EXPECT_EQ(result.outcome, ScanOutcome::NotFound);
    }
    // The second pass reports from the top again, and the area read after it has not moved.
    EXPECT_GT(reports, c.moveAtReport / kRowsPerReport + 1);
    EXPECT_EQ(desktop.ClientAreaReads(), 3);
    EXPECT_EQ(desktop.PixelReads(), 0u);
  }
}

TEST(SinglePixelLocator, ReadsElementZeroEverywhereAndTheRestOnlyUntilAMismatch) {
  SimDesktop desktop(20, 1, 0x111111);
  desktop.Paint(0, 0, Signature(0, 4));
  const Scan scan(desktop, LocatorMode::SinglePixel);
  EXPECT_EQ(scan.result.outcome, ScanOutcome::NotFound);
  // 11 tries; the one at 0 reads elements 0..4, the one at 1 reads its 0x0A0A0A and the
  // 0x030303 after it.
  EXPECT_EQ(desktop.PixelReads(), 11u + 4u + 1u);
}

}  // namespace
