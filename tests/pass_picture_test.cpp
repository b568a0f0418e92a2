// The pass's one copy of the game's picture: the rectangle it copies, the colours it gives
// against the six live reads wherever the game lies and whatever state it is in, and the
// worker's fall-back on live reads where no copy can be had.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/pass_picture.h"
#include "engine/probe_follow.h"
#include "engine/screen_geometry.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::Pass;
using sim::Rig;
using sim::SimDesktop;

using Colours = std::array<ColorRef, kProbeCount>;

TEST(PassPicture, CopiesTheSmallestRectangleHoldingEveryProbeWhereTheClientAreaIsNow) {
  // The probes of a hit at (x, y) lie from (x, y - 60) (the key 1's) to (x + 160, y - 10) (the
  // right click's): 161 x 51 pixels.
  Rig rig;
  EXPECT_EQ(ProbeRectangle(rig.state), (WindowRect{100, 40, 261, 91}));
  rig.desktop.RecordPixelValues();
  rig.ClearFlagAt(1);
  rig.Run();
  std::vector<SimDesktop::CapturedBand> bands = rig.desktop.CapturedBands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].rect, (sim::Rect{100, 40, 261, 91}));

  // Taken in a client area at (30, 20), the rectangle is in its client coordinates; the copy is
  // made where that area lies at the pass, 5 right and 7 down.
  Rig moved;
  moved.PlaceGame({30, 20, 380, 190});
  EXPECT_EQ(ProbeRectangle(moved.state), (WindowRect{70, 20, 231, 71}));
  moved.desktop.MoveGameWindow({35, 27, 385, 197});
  moved.desktop.RecordPixelValues();
  moved.ClearFlagAt(1);
  moved.Run();
  bands = moved.desktop.CapturedBands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].rect, (sim::Rect{105, 47, 266, 98}));
}

// A desktop whose every pixel has a colour of its own, so a pixel copied from the wrong place
// shows, with the probes of a hit at (100, 100) taken in a client area at (20, 30).
struct QuirkRig {
  QuirkRig() : desktop(400, 300) {
    for (std::int32_t y = 0; y < desktop.Height(); ++y) {
      for (std::int32_t x = 0; x < desktop.Width(); ++x)
        desktop.SetPixel(x, y, static_cast<ColorRef>(0x100000 + y * desktop.Width() + x));
    }
    desktop.ShiftWindowDcReadsPastTopLeft();
    desktop.MoveGameWindow({20, 30, 380, 280});
    state.GameWnd = SimDesktop::kGameWindow;
    TakeProbes(desktop, state, 100, 100);
  }

  // Each probe read live, as a pass reads it where no copy can be had.
  Colours Live() {
    const std::optional<WindowRect> area = ClientAreaOnScreen(desktop, state.GameWnd);
    Colours colours{};
    for (std::size_t i = 0; i < kProbeCount; ++i) {
      colours[i] =
          ReadProbe(desktop, state, state.Probes[i],
                    area ? std::optional<ScreenPoint>({area->left, area->top}) : std::nullopt);
    }
    return colours;
  }
  // Every probe from one copy through a session; nullopt when none was had.
  std::optional<Colours> Copied() {
    const std::optional<WindowRect> area = ClientAreaOnScreen(desktop, state.GameWnd);
    const std::unique_ptr<ScreenCapture> session = desktop.BeginScreenCapture(state.GameWnd);
    PassPicture picture;
    if (!area || !session || !picture.Take(*session, state, *area, VirtualScreen(desktop)))
      return std::nullopt;
    Colours colours{};
    for (std::size_t i = 0; i < kProbeCount; ++i)
      colours[i] = picture.At(state, state.Probes[i]);
    return colours;
  }

  SimDesktop desktop;
  FishingState state;
};

TEST(PassPicture, ReadsWhatTheSixLiveReadsReadWhereverTheGameLiesAndWhateverItsState) {
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> set;
    int invalid;  // probes that read CLR_INVALID both ways
  };
  const Case cases[] = {
      {"where the probes were taken", [](SimDesktop&) {}, 0},
      {"moved since",
       [](SimDesktop& d) {
         d.MoveGameWindow({57, 11, 417, 261});
       },
       0},
      // The live reads go through the screen there, since Wine's window DC reads shifted; the
      // key 1's probe lies above the screen.
      {"past the left and top edges",
       [](SimDesktop& d) {
         d.MoveGameWindow({-50, -20, 310, 230});
       },
       1},
      {"past the right edge, the probes with it",
       [](SimDesktop& d) {
         d.MoveGameWindow({200, 30, 560, 280});
       },
       2},
      {"past the top edge, the key 1's probe with it",
       [](SimDesktop& d) {
         d.MoveGameWindow({20, -40, 380, 210});
       },
       1},
      {"too narrow for the click probes",
       [](SimDesktop& d) {
         d.MoveGameWindow({20, 30, 220, 280});
       },
       2},
      {"minimised", [](SimDesktop& d) { d.MinimiseGameWindow(true); }, 6},
      {"hung", [](SimDesktop& d) { d.SetGameHung(true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuirkRig rig;
    c.set(rig.desktop);
    const Colours live = rig.Live();
    const std::optional<Colours> copied = rig.Copied();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, live);
    EXPECT_EQ(std::count(live.begin(), live.end(), CLR_INVALID), c.invalid);
  }
}

TEST(PassPicture, AClosedGameGivesNoCopyAndReadsNothingLive) {
  QuirkRig rig;
  rig.desktop.CloseGameWindow();
  EXPECT_FALSE(rig.Copied().has_value());
  const Colours live = rig.Live();
  EXPECT_EQ(std::count(live.begin(), live.end(), CLR_INVALID), 6);
}

TEST(PassPicture, TheWorkerReadsLiveWhereACopyFailsAndBeginsAgainAtTheNextPass) {
  struct Case {
    const char* name;
    std::function<void(SimDesktop&)> set;
    int sessions;         // in the three passes
    std::uint64_t reads;  // live, down to Q in each pass
  };
  const Case cases[] = {
      {"copies", [](SimDesktop&) {}, 1, 0},
      // The copy's top row is the key 1's probe, 60 rows above the hit.
      {"every copy fails", [](SimDesktop& d) { d.FailCaptureOfBandAt(40); }, 3, 3 * 4},
      {"no session to be had", [](SimDesktop& d) { d.RefuseCaptureSessions(); }, 0, 3 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.set(rig.desktop);
    rig.Show({Pass::KeyQ});  // Q asked for in every pass: a switch, then a press alone
    // Passes at 0, 600 and 1100.
    using sim::kKeyAgainPassMs, sim::kSwitchPassMs, timing::kKeySwitchMs;
    constexpr std::uint64_t kThird = kSwitchPassMs + kKeyAgainPassMs;  // 1100
    rig.ClearFlagAt(kThird + 1);
    rig.Run();
    EXPECT_EQ(rig.Keys(),
              (std::vector<Key>{
                  {0x51, true}, {0x51, false}, {0x51, false}, {0x51, false}, {0x51, true}}));
    EXPECT_EQ(rig.KeyTimes(),
              (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kSwitchPassMs, kThird,
                                          kThird + kKeyAgainPassMs}));
    EXPECT_EQ(rig.desktop.CaptureSessions(), c.sessions);
    EXPECT_EQ(rig.desktop.PixelReads(), c.reads);
    EXPECT_EQ(rig.desktop.OpenDcs(), 0);  // the session's DC went back with the run's end
  }
}

TEST(PassPicture, TheWorkersSessionLastsTheRunAndIsBegunAgainAfterADisplayChange) {
  Rig rig;
  constexpr int kPasses = 7;  // idle passes at 0, 500, ... 3000
  rig.desktop.At(2 * sim::kEmptyPassMs + 200, [&] { rig.state.DisplayChanges.fetch_add(1); });
  rig.ClearFlagAt((kPasses - 1) * sim::kEmptyPassMs + 1);
  rig.Run();
  EXPECT_EQ(rig.desktop.Captures(), kPasses);
  EXPECT_EQ(rig.desktop.CaptureSessions(), 2);
  EXPECT_EQ(rig.desktop.PixelReads(), 0u);
}

TEST(PassPicture, AWorkerWithoutTheGamesAwarenessReadsEveryProbeLive) {
  // Its view of the client area may be scaled against the window's DC, so no copy of the DC
  // is masked by it.
  Rig rig;
  rig.desktop.RemoveDpiCalls();
  rig.ClearFlagAt(1);
  rig.Run();
  EXPECT_EQ(rig.desktop.Captures(), 0);
  EXPECT_EQ(rig.desktop.PixelReads(), 6u);
}

}  // namespace
