// GetGamePixel through the real Platform against the game simulator in another process:
// exact colours, CLR_INVALID outside the client area, screen points fixed while the window
// moves. Windows-only, under Wine.
#include <array>

#include "engine/uModul.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

using gamesim::Probe;

// A colour for every probe's block: every other probe in its own expected colour, the others
// one unit off it in one channel, so that no two neighbouring blocks look alike.
constexpr auto kDrawnColours = [] {
  std::array<COLORREF, kProbeCount> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const auto expected = static_cast<COLORREF>(kProbeTable[i].color);
    colours[i] = i % 2 == 0 ? expected : expected ^ (1u << (8 * (i / 2 % 3)));
  }
  return colours;
}();

class EngineGamePixel : public EngineE2eTest {
 protected:
  ColorRef Read(POINT point) {
    return GetGamePixel(platform_, Handle(game_->Window()), point.x, point.y);
  }
  ColorRef Read(int x, int y) { return Read(POINT{x, y}); }
};

TEST_F(EngineGamePixel, ReadsExactlyWhatTheSimulatorDrew) {
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    game_->SetProbe(ProbeAt(i), kDrawnColours[i]);
  }
  // The simulator has painted when its command returns, but Wine hands the picture to the X
  // server a moment later: a read straight after it saw the sea under the panel (once, on a
  // busy machine). A wrong read never settles, so the wait fails as the checks below do.
  EXPECT_TRUE(WaitFor(
      [&] {
        for (std::size_t i = 0; i < kProbeCount; ++i) {
          if (Read(game_->ProbeOnScreen(ProbeAt(i))) != kDrawnColours[i])
            return false;
        }
        return true;
      },
      3s));

  const ColorRef panel = Read(game_->SignatureOnScreen().x - 2, game_->SignatureOnScreen().y);
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const POINT at = game_->ProbeOnScreen(ProbeAt(i));
    SCOPED_TRACE(testing::Message() << kProbeTable[i].name << " at " << at.x << "," << at.y);
    EXPECT_EQ(Read(at), kDrawnColours[i]);
    // The block's top-left pixel is the probe point: one pixel up or left is the panel.
    EXPECT_EQ(Read(at.x - 1, at.y), panel);
    EXPECT_EQ(Read(at.x, at.y - 1), panel);
  }
  const POINT signature = game_->SignatureOnScreen();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Read(signature.x + i, signature.y), gamesim::kSignature[i])
        << "signature pixel " << i;
  }
}

TEST_F(EngineGamePixel, ReadsInvalidOutsideTheClientArea) {
  const RECT client = game_->ClientOnScreen();
  struct Case {
    const char* where;
    POINT point;
    bool readable;
  };
  const Case cases[] = {
      {"top-left corner", {client.left, client.top}, true},
      {"bottom-right corner", {client.right - 1, client.bottom - 1}, true},
      {"above, in the caption", {client.left + 10, client.top - 1}, false},
      {"left, in the frame", {client.left - 1, client.top + 10}, false},
      {"right of it", {client.right, client.top + 10}, false},
      {"below it", {client.left + 10, client.bottom}, false},
      {"off the screen", {-20, -20}, false},
      {"far beyond the screen", {5000, 5000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.readable) {
      EXPECT_NE(Read(c.point), CLR_INVALID);
    } else {
      EXPECT_EQ(Read(c.point), CLR_INVALID);
    }
  }
}

TEST_F(EngineGamePixel, ReadsInvalidOnceTheWindowIsGone) {
  const POINT at = game_->ProbeOnScreen(Probe::Key1);
  const HWND window = game_->Window();
  ASSERT_EQ(Read(at), gamesim::SiteOf(Probe::Key1).idle);
  game_->Proc().Kill();
  ASSERT_TRUE(WaitFor([&] { return !::IsWindow(window); }, 5s));
  EXPECT_EQ(GetGamePixel(platform_, Handle(window), at.x, at.y), CLR_INVALID);
}

TEST_F(EngineGamePixel, FixedScreenPointsReadWhatTheMovedWindowShowsThere) {
  const RECT client = game_->ClientOnScreen();
  const POINT at = game_->ProbeOnScreen(Probe::KeyE);
  const COLORREF lit = gamesim::SiteOf(Probe::KeyE).expected;
  game_->SetProbe(Probe::KeyE, lit);
  // The simulator has painted when SetProbe returns, but another process can read the old
  // picture a moment longer (measured: once in four suite runs, with every CPU busy).
  ASSERT_TRUE(WaitFor([&] { return Read(at) == lit; }, 5s)) << std::hex << Read(at);

  // The move returns before the window is drawn at its new place: wait for that picture.
  game_->PlaceClient(client.left + 37, client.top + 23, client.right - client.left,
                     client.bottom - client.top);
  const POINT moved{at.x + 37, at.y + 23};
  EXPECT_TRUE(WaitFor([&] { return Read(moved) == lit && Read(at) != lit; }, 5s))
      << std::hex << "moved point " << Read(moved) << ", old point " << Read(at);
  EXPECT_EQ(game_->ProbeOnScreen(Probe::KeyE).x, moved.x);

  // Moved so far right that the old point lies left of the client area.
  game_->PlaceClient(at.x + 5, client.top, client.right - client.left, client.bottom - client.top);
  EXPECT_TRUE(WaitFor([&] { return Read(at) == CLR_INVALID; }, 5s)) << std::hex << Read(at);
}

}  // namespace
}  // namespace e2e
