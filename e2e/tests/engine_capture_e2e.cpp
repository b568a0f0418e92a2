// The real Platform's capture session against the game simulator in another process: a
// session held across a move of the game window reads what fresh sessions read, a search
// during which the window moves finds the signature where it is, and a session whose window
// went away captures nothing. Windows-only, under Wine.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/gui_locator.h"
#include "engine/uModul.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

using gamesim::Probe;

class EngineScreenCapture : public EngineE2eTest {
 protected:
  void SetUp() override {
    EngineE2eTest::SetUp();
    width_ = platform_.GetSystemMetrics(win::kSmCxScreen);
    height_ = platform_.GetSystemMetrics(win::kSmCyScreen);
  }

  WindowHandle Game() const { return Handle(game_->Window()); }

  // The whole screen, band by band as a scan reads it, through `held` and through a session
  // begun afresh for every band; the bands in which the two differ or a capture failed. The
  // fresh pixels land in screen_.
  int BandsDiffering(ScreenCapture& held) {
    screen_.assign(static_cast<std::size_t>(width_) * height_, 0);
    std::vector<ColorRef> ours(static_cast<std::size_t>(width_) * kRowsPerReport);
    int differing = 0;
    for (std::int32_t top = 0; top < height_; top += kRowsPerReport) {
      const std::int32_t rows = std::min(kRowsPerReport, height_ - top);
      ColorRef* fresh = screen_.data() + static_cast<std::size_t>(top) * width_;
      const std::unique_ptr<ScreenCapture> session = platform_.BeginScreenCapture(Game());
      const bool same = session && session->CaptureBand(0, top, width_, rows, fresh) &&
                        held.CaptureBand(0, top, width_, rows, ours.data()) &&
                        std::equal(ours.begin(), ours.begin() + width_ * rows, fresh);
      differing += !same;
    }
    return differing;
  }
  ColorRef Captured(POINT at) const {
    return screen_[static_cast<std::size_t>(at.y) * width_ + at.x];
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<ColorRef> screen_;
};

TEST_F(EngineScreenCapture, AHeldSessionReadsWhatFreshSessionsReadAcrossAWindowMove) {
  const COLORREF lit = gamesim::SiteOf(Probe::KeyE).expected;
  game_->SetProbe(Probe::KeyE, lit);
  const std::unique_ptr<ScreenCapture> held = platform_.BeginScreenCapture(Game());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(BandsDiffering(*held), 0);
  const RECT before = game_->ClientOnScreen();
  EXPECT_EQ(Captured(game_->ProbeOnScreen(Probe::KeyE)), lit);

  // A scan's pumps may let the window move while its session holds one DC.
  game_->PlaceClient(before.left + 40, before.top + 24, before.right - before.left - 80,
                     before.bottom - before.top - 48);
  const POINT probe = game_->ProbeOnScreen(Probe::KeyE);
  ASSERT_TRUE(WaitFor([&] { return GetGamePixel(platform_, Game(), probe.x, probe.y) == lit; }, 5s))
      << "the moved window was not drawn at its new place";
  EXPECT_EQ(BandsDiffering(*held), 0);
  // The bands saw the move: the probe where it is now, and the old client's first column
  // outside the client area.
  EXPECT_EQ(Captured(probe), lit);
  EXPECT_EQ(Captured(POINT{before.left, before.top + 30}), CLR_INVALID);
}

TEST_F(EngineScreenCapture, ASearchDuringWhichTheWindowMovesFindsTheSignatureWhereItIsNow) {
  struct Case {
    const char* name;
    POINT clientBefore;
    std::int32_t moveAtReport;  // the screen row whose report moves the window
    POINT clientAfter;
  };
  // The signature lies at client (200, 220) of a 640 x 400 client area.
  const Case cases[] = {
      {"down, into rows not yet searched", {120, 80}, 100, {120, 480}},
      {"up, into rows already searched", {120, 560}, 600, {120, 80}},
  };
  const RECT first = game_->ClientOnScreen();
  const int clientWidth = first.right - first.left;
  const int clientHeight = first.bottom - first.top;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placeAndWaitUntilDrawn = [&](POINT client) {
      game_->PlaceClient(client.x, client.y, clientWidth, clientHeight);
      const POINT at = game_->SignatureOnScreen();
      return WaitFor(
          [&] { return GetGamePixel(platform_, Game(), at.x + 8, at.y) == GuiSignature[8]; }, 5s);
    };
    ASSERT_TRUE(placeAndWaitUntilDrawn(c.clientBefore));
    bool moved = false;
    const ScanRowHooks hooks{
        [] { return false; },
        [&](std::int32_t y) {
          if (!moved && y == c.moveAtReport) {
            moved = true;
            EXPECT_TRUE(placeAndWaitUntilDrawn(c.clientAfter)) << "the moved window was not drawn";
          }
        },
    };
    const ScanResult hit = ScanForGui(platform_, Game(), {0, 0, width_, height_}, hooks);
    const POINT expected = game_->SignatureOnScreen();
    EXPECT_TRUE(moved);
    EXPECT_EQ(hit.outcome, ScanOutcome::Found);
    EXPECT_EQ(hit.x, expected.x);
    EXPECT_EQ(hit.y, expected.y);
  }
}

TEST_F(EngineScreenCapture, ASessionWhoseWindowWentAwayCapturesNothing) {
  const std::unique_ptr<ScreenCapture> session = platform_.BeginScreenCapture(Game());
  ASSERT_NE(session, nullptr);
  std::vector<ColorRef> band(static_cast<std::size_t>(width_) * kRowsPerReport);
  ASSERT_TRUE(session->CaptureBand(0, 0, width_, kRowsPerReport, band.data()));

  const WindowHandle gone = Game();
  const HWND window = game_->Window();
  game_->Proc().Kill();
  // The window outlives its killed process by a moment.
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(window); }, 5s));
  EXPECT_FALSE(session->CaptureBand(0, 0, width_, kRowsPerReport, band.data()));
  EXPECT_EQ(platform_.BeginScreenCapture(gone), nullptr);
}

}  // namespace
}  // namespace e2e
