// The pass's one copy of the game's picture through the real Platform against the six live
// reads, on the same frames of the game simulator in another process: wherever the window
// lies (moved, past the screen's top-left edge, past its right edge, too small for the
// probes), minimised or hung. Windows-only, under Wine.
#include <array>
#include <memory>
#include <optional>

#include "engine/dpi_scope.h"
#include "engine/pass_picture.h"
#include "engine/screen_geometry.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

using gamesim::Probe;
using Colours = std::array<ColorRef, kProbeCount>;

// The signature lies at client (200, 220); the probes from 60 rows above it to 160 columns
// right of it.
constexpr int kWidth = 640;
constexpr int kHeight = 400;

class PassPictureTest : public EngineE2eTest {
 protected:
  void SetUp() override {
    EngineE2eTest::SetUp();
    game_->PlaceClient(300, 200, kWidth, kHeight);
    state_.GameWnd = Handle(game_->Window());
    state_.GameDpiAwareness = platform_.GetWindowDpiAwarenessContext(state_.GameWnd);
    ASSERT_NE(state_.GameDpiAwareness, 0u) << "the worker reads copies in the game's awareness";
    TakeProbesHere();
  }

  // The probes of the signature where the window lies now, as the start takes them.
  void TakeProbesHere() {
    const DpiAwarenessScope gameDpi(platform_, state_.GameDpiAwareness);
    const POINT hit = game_->SignatureOnScreen();
    TakeProbes(platform_, state_, hit.x, hit.y);
  }

  struct BothWays {
    Colours live{};
    Colours copied{};
    bool copyTaken = false;
  };

  // A pass's reads of every probe both ways, in the game's awareness as the worker reads: the
  // client area asked once, then one copy through the session held for the whole test (as the
  // worker holds one for its run, across the window's moves) and the six live reads.
  BothWays ReadBothWays() {
    const DpiAwarenessScope gameDpi(platform_, state_.GameDpiAwareness);
    BothWays both;
    const std::optional<WindowRect> area = ClientAreaOnScreen(platform_, state_.GameWnd);
    if (!area)
      return both;
    if (!session_)
      session_ = platform_.BeginScreenCapture(state_.GameWnd);
    PassPicture picture;
    both.copyTaken = session_ && picture.Take(*session_, state_, *area, VirtualScreen(platform_));
    for (std::size_t i = 0; i < kProbeCount; ++i) {
      const TProbe& probe = state_.Probes[i];
      both.live[i] = ReadProbe(platform_, state_, probe, ScreenPoint{area->left, area->top});
      if (both.copyTaken)
        both.copied[i] = picture.At(state_, probe);
    }
    return both;
  }

  // Both ways agree on the frame shown now. Wine hands a repainted or moved picture to the X
  // server a moment after the simulator's command returns, so the two may first see two
  // frames; a real difference never settles, and the wait fails with it.
  BothWays AgreedReads() {
    BothWays both;
    WaitFor(
        [&] {
          both = ReadBothWays();
          return both.copyTaken && both.live == both.copied;
        },
        3s);
    return both;
  }

  FishingState state_;
  std::unique_ptr<ScreenCapture> session_;
};

// A colour of its own for every probe (its expected colour for every other one): a copy read
// at a wrong offset, or one probe's pixel taken for another's, cannot agree.
Colours DrawnFrame() {
  Colours colours{};
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const auto expected = static_cast<COLORREF>(kProbeTable[i].color);
    colours[i] = i % 2 == 0 ? expected : static_cast<COLORREF>(0x102030 + 0x010101 * i);
  }
  return colours;
}

void ShowFrame(Simulator& game, const Colours& colours) {
  game.SetProbes({{Probe::LeftClick, colours[0]},
                  {Probe::RightClick, colours[1]},
                  {Probe::Key1, colours[2]},
                  {Probe::KeyQ, colours[3]},
                  {Probe::KeyE, colours[4]},
                  {Probe::KeyR, colours[5]}});
}

std::string Hex(const Colours& colours) {
  std::string text;
  char one[12];
  for (ColorRef c : colours) {
    std::snprintf(one, sizeof one, " %08X", static_cast<unsigned>(c));
    text += one;
  }
  return text;
}

TEST_F(PassPictureTest, OneCopyReadsWhatTheSixLiveReadsReadWhereverTheWindowLies) {
  static_assert(kProbeCount == 6, "ShowFrame sets every probe");
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    const char* name;
    int x;
    int y;
    int width;
    int height;
    bool probesShown;  // every probe point lies inside the client area and on the screen
  };
  const Case cases[] = {
      {"where the probes were taken", 300, 200, kWidth, kHeight, true},
      {"moved since", 341, 187, kWidth, kHeight, true},
      {"past the left and top edges (Wine's window DC reads shifted there)", -150, -80, kWidth,
       kHeight, true},
      {"past the top edge alone", 300, -100, kWidth, kHeight, true},
      {"past the right edge, the probes on the screen", screenWidth - 400, 200, kWidth, kHeight,
       true},
      {"past the right edge with them", screenWidth - 300, 200, kWidth, kHeight, false},
      {"past the top edge with them", 300, -200, kWidth, kHeight, false},
      {"too narrow for the click probes", 300, 200, 292, 223, false},
  };
  const Colours drawn = DrawnFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_->PlaceClient(c.x, c.y, c.width, c.height);
    for (const bool lit : {false, true}) {
      SCOPED_TRACE(lit ? "drawn frame" : "idle frame");
      if (lit)
        ShowFrame(*game_, drawn);
      else
        game_->SetAllProbesIdle();
      const BothWays both = AgreedReads();
      ASSERT_TRUE(both.copyTaken);
      EXPECT_EQ(both.copied, both.live)
          << "copied" << Hex(both.copied) << "\nlive  " << Hex(both.live);
      // Neither way reads nothing where the probes are in sight.
      if (c.probesShown && lit) {
        EXPECT_EQ(both.live, drawn) << Hex(both.live);
      }
    }
  }
}

TEST_F(PassPictureTest, AMinimisedOrHungGameIsCopiedAsItIsRead) {
  ShowFrame(*game_, DrawnFrame());
  ASSERT_EQ(AgreedReads().live, DrawnFrame());

  ::ShowWindow(game_->Window(), SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return ::IsIconic(game_->Window()) != FALSE; }, 3s));
  BothWays both = AgreedReads();
  EXPECT_EQ(both.copied, both.live) << "copied" << Hex(both.copied) << "\nlive  " << Hex(both.live);
  ::ShowWindow(game_->Window(), SW_RESTORE);
  ASSERT_TRUE(WaitFor([&] { return ::IsIconic(game_->Window()) == FALSE; }, 3s));

  game_->Hang(3s);
  both = AgreedReads();
  EXPECT_EQ(both.copied, both.live) << "copied" << Hex(both.copied) << "\nlive  " << Hex(both.live);
}

}  // namespace
}  // namespace e2e
