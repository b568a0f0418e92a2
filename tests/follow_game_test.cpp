// The run follows the game window: the probes are read where the client area lies at each
// read, a window moved during the search is found where it went, and a resized window is
// searched again by the worker itself; found nowhere, the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/status_texts.h"
#include "engine/uModul.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::Rig;
using sim::SimDesktop;

constexpr ColorRef kBackground = 0x111111;
constexpr ColorRef kIdle = 0x010203;  // no probe's colour
constexpr std::uint16_t kQ = 0x51;
constexpr std::uint16_t kE = 0x45;

// The game on the rig's 400 x 200 screen: a window whose client area holds the fishing
// interface at a place of its own. Moving or resizing the window redraws the screen with
// the interface where the game puts it then.
struct DrawnGame {
  explicit DrawnGame(SimDesktop& screen) : desktop(screen) { Draw(); }

  // Only the probe `firing` asks for its action; none for nullptr.
  void Ask(TProbe FishingState::*probe) {
    firing = probe;
    Draw();
  }
  void Place(sim::Rect where, ScreenPoint interfaceAt, bool interfaceShown = true) {
    client = where;
    at = interfaceAt;
    shown = interfaceShown;
    desktop.MoveGameWindow(client);
    Draw();
  }
  ScreenPoint SignatureOnScreen() const { return {client.left + at.x, client.top + at.y}; }

  void Draw() {
    const std::vector<ColorRef> background(static_cast<std::size_t>(desktop.Width()), kBackground);
    for (std::int32_t y = 0; y < desktop.Height(); ++y)
      desktop.Paint(0, y, background);
    if (!shown)
      return;
    const ScreenPoint hit = SignatureOnScreen();
    desktop.Paint(hit.x, hit.y, {GuiSignature.begin(), GuiSignature.end()});
    for (const ProbeRow& row : kProbeTable) {
      const bool fire = row.probe == firing;
      desktop.SetPixel(hit.x + row.dx, hit.y + row.dy,
                       fire == row.firesOnMatch ? static_cast<ColorRef>(row.color) : kIdle);
    }
  }

  SimDesktop& desktop;
  // Signature at screen (100, 100), where the rig's probes are. The client area's corner and
  // the interface's place in it each differ in x and y, so a left taken for a top (or an x for
  // a y) lands elsewhere.
  sim::Rect client{30, 10, 330, 160};
  ScreenPoint at{70, 90};
  bool shown = true;
  TProbe FishingState::*firing = &FishingState::ProbeKeyQ;
};

// A rig whose run the start found in the drawn game's window.
struct FollowRig {
  FollowRig() : game(rig.desktop) { rig.PlaceGame(game.client); }
  Rig rig;
  DrawnGame game;
};

TEST(FollowGame, AWindowMovedBetweenTwoPassesIsReadWhereItWent) {
  struct Move {
    const char* name;
    std::int32_t dx;
    std::int32_t dy;
  };
  // Past the top-left edge the reads go through the screen (Wine's shifted window DC is on).
  const Move moves[] = {{"right and down", 40, 20},
                        {"one pixel right", 1, 0},
                        {"past the top-left edge", -80, -35},
                        {"left and up, on the screen", -20, -20}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    FollowRig f;
    f.rig.desktop.ShiftWindowDcReadsPastTopLeft();
    // The first pass presses Q (a switch: 100 ms of pauses), the window moves at its end and
    // shows E.
    f.rig.desktop.At(600, [&] {
      const sim::Rect c = f.game.client;
      f.game.firing = &FishingState::ProbeKeyE;
      f.game.Place({c.left + move.dx, c.top + move.dy, c.right + move.dx, c.bottom + move.dy},
                   f.game.at);
    });
    f.rig.ClearFlagAt(601);
    f.rig.Run();
    // The run's end releases both keys.
    EXPECT_EQ(f.rig.Keys(),
              (std::vector<Key>{
                  {kQ, true}, {kQ, false}, {kE, true}, {kE, false}, {kQ, true}, {kE, true}}));
    EXPECT_EQ(f.rig.KeyTimes(), (std::vector<std::uint64_t>{50, 100, 650, 700, 1200, 1200}));
    EXPECT_TRUE(f.rig.MouseFlags().empty());
    // The probes keep the places the start found.
    EXPECT_EQ(f.rig.state.ProbeKeyQ.X, 100);
    EXPECT_EQ(f.rig.state.ProbeKeyQ.Y, 90);
  }
}

TEST(FollowGame, AnUnmovedWindowReadsTheProbesOwnScreenPoints) {
  FollowRig f;
  const FishingState& state = f.rig.state;
  f.rig.desktop.RecordPixelValues();
  for (const ProbeRow& place : kProbeTable) {
    const TProbe& probe = state.*place.probe;
    EXPECT_EQ(ReadProbe(f.rig.desktop, state, probe),
              GetGamePixel(f.rig.desktop, state.GameWnd, probe.X, probe.Y));
  }
  EXPECT_EQ(f.rig.desktop.PixelReads(), 2 * kProbeTable.size());
  EXPECT_EQ(f.rig.desktop.OpenDcs(), 0);
}

// A command on the drawn game whose worker start is only recorded, then one worker pass.
struct CommandOnGame {
  CommandOnGame()
      : desktop(400, 200, kBackground),
        ui(desktop),
        game(desktop),
        command(desktop, ui, state,
                {LocatorMode::Band, [](Platform&, FishingUi&, FishingState&) { return true; }}) {
    desktop.MoveGameWindow(game.client);
    game.Draw();
  }

  // Runs one worker pass on the test thread; the keys it sent.
  std::vector<sim::KeyRecord> OnePass() {
    desktop.At(desktop.Now() + 1, [this] { state.FishingActive = false; });
    TFishing(desktop, ui, state).Execute();
    return desktop.Keys();
  }

  SimDesktop desktop;
  sim::FakeUi ui;
  DrawnGame game;
  FishingState state;
  FishingCommand command;
};

TEST(FollowGame, AWindowMovedDuringTheStartIsFoundAndReadWhereItWent) {
  struct Case {
    const char* name;
    bool duringTheScan;  // else at the pump after the hit, before the worker starts
    ScreenPoint found;   // where the signature is found
  };
  const Case cases[] = {{"at a progress report before the hit's band", true, {140, 120}},
                        {"between the hit and the worker's start", false, {100, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandOnGame rig;
    bool moved = false;
    rig.ui.OnPump([&](int number) {
      // The report of row 50 (after "Поиск GUI" and "Поиск GUI: 0%.", the sixth report), above
      // the hit's row; or the pump after "GUI найден.".
      const bool now = c.duringTheScan ? number == 8 : rig.ui.LastStatus() == status::kGuiFound;
      if (now && !moved) {
        moved = true;
        rig.game.Place({70, 30, 370, 180}, rig.game.at);
      }
    });
    rig.command.Invoke();
    ASSERT_TRUE(moved);
    ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
    EXPECT_EQ(rig.state.ProbeKeyQ.X, c.found.x);
    EXPECT_EQ(rig.state.ProbeKeyQ.Y, c.found.y - 10);
    const std::vector<sim::KeyRecord> keys = rig.OnePass();
    ASSERT_GE(keys.size(), 2u);  // Q up, Q down, and the release at the run's end
    EXPECT_EQ(keys[1].key.wVk, kQ);
    EXPECT_EQ(keys[1].key.dwFlags, 0u);
    EXPECT_TRUE(rig.desktop.Mouse().empty());
  }
}

TEST(FollowGame, ARunStartedAgainAfterTheWindowMovedReadsItWhereItIsNow) {
  CommandOnGame rig;
  const sim::Rect places[] = {rig.game.client, {80, 20, 380, 170}};
  for (const sim::Rect& place : places) {
    SCOPED_TRACE(place.left);
    rig.game.Place(place, rig.game.at);
    rig.command.Invoke();
    ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
    // The start keeps the client area it found the probes in: the worker does not search it
    // again, and reads the probes there.
    EXPECT_EQ(rig.state.GameClientArea, place);
    const std::size_t keysBefore = rig.desktop.Keys().size();
    const std::vector<sim::KeyRecord> keys = rig.OnePass();
    const bool qPressed = std::any_of(keys.begin() + keysBefore, keys.end(), [](const auto& k) {
      return k.key.wVk == kQ && k.key.dwFlags == 0;
    });
    EXPECT_TRUE(qPressed);
    EXPECT_TRUE(rig.desktop.Mouse().empty());  // no left double click for a missing grey
    EXPECT_EQ(rig.state.ProbeKeyQ.X, place.left + rig.game.at.x);
  }
}

TEST(FollowGame, AResizedWindowIsSearchedAgainByTheWorkerAndTheRunEndsWhereTheInterfaceIsGone) {
  struct Case {
    const char* name;
    sim::Rect client;
    ScreenPoint at;
    bool shown;
  };
  const Case cases[] = {
      {"grown, the interface moved inside it", {30, 10, 390, 180}, {150, 70}, true},
      {"shrunk, the interface moved inside it", {30, 10, 280, 140}, {60, 65}, true},
      {"taller only, the interface moved inside it", {30, 10, 330, 190}, {70, 120}, true},
      {"wider only, the interface moved inside it", {30, 10, 380, 160}, {120, 90}, true},
      {"shrunk, the interface gone", {30, 10, 180, 110}, {80, 80}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowRig f;
    // Pass 1 presses Q; the window is resized at its end and, where the interface is still
    // there, pass 2 asks for Q again: a key-down alone, LastKey kept through the search.
    f.rig.desktop.At(600, [&] { f.game.Place(c.client, c.at, c.shown); });
    f.rig.ClearFlagAt(601);
    f.rig.Run();
    EXPECT_EQ(f.rig.ui.Pumps(), 0);
    if (c.shown) {
      EXPECT_TRUE(f.rig.ui.Statuses().empty());
      EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, true}}));
      EXPECT_EQ(f.rig.KeyTimes(), (std::vector<std::uint64_t>{50, 100, 600, 1100}));
      EXPECT_EQ(f.rig.state.ProbeKeyQ.X, c.client.left + c.at.x);
      EXPECT_EQ(f.rig.state.ProbeKeyQ.Y, c.client.top + c.at.y - 10);
      EXPECT_EQ(f.rig.state.GameClientArea, c.client);
      EXPECT_EQ(f.rig.state.LastKey, kQ);
    } else {
      EXPECT_EQ(f.rig.ui.Statuses(), std::vector<std::wstring>{status::kGuiNotFound});
      // An end by itself: the tray balloon tells a user who is not looking at the window.
      ASSERT_EQ(f.rig.ui.Notices().size(), 1u);
      EXPECT_EQ(f.rig.ui.Notices()[0].text, status::kGuiNotFound);
      EXPECT_EQ(f.rig.ui.TrayPictures(), std::vector<int>{0});
      EXPECT_FALSE(f.rig.state.FishingActive);
      // Q was left down; the end releases it, at once, and sends nothing else.
      EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, true}}));
      EXPECT_EQ(f.rig.KeyTimes(), (std::vector<std::uint64_t>{50, 100, 600}));
      EXPECT_EQ(f.rig.desktop.Now(), 600u);
    }
    EXPECT_TRUE(f.rig.MouseFlags().empty());
  }
}

TEST(FollowGame, AWorkerOnItsOwnThreadSearchesAResizedWindowAndEndsTheRunThroughTheUiThread) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "found again" : "gone");
    FollowRig f;
    f.rig.desktop.At(600, [&] { f.game.Place({30, 10, 390, 180}, {150, 70}, shown); });
    if (shown)
      f.rig.ClearFlagAt(601);
    ASSERT_TRUE(TFishing::Start(f.rig.desktop, f.rig.ui, f.rig.state));
    ASSERT_TRUE(f.rig.ui.PumpUntil([&] { return !f.rig.state.WorkerRunning.load(); }));
    EXPECT_EQ(f.rig.ui.Statuses(), shown ? std::vector<std::wstring>{}
                                         : std::vector<std::wstring>{status::kGuiNotFound});
    EXPECT_EQ(f.rig.ui.Notices().size(), shown ? 0u : 1u);
    EXPECT_EQ(f.rig.state.ProbeKeyQ.X, shown ? 180 : 100);
    EXPECT_EQ(f.rig.state.ProbeKeyQ.Y, shown ? 70 : 90);
  }
}

TEST(FollowGame, AMinimisedWindowIsNoResize) {
  FollowRig f;
  // Its client area is empty and nothing of it is on the screen while minimised: the pass's
  // left double click (for the missing grey) is withheld, and the pass after the restore
  // presses Q again.
  f.rig.desktop.At(600, [&] {
    f.rig.desktop.MinimiseGameWindow(true);
    f.game.Place(f.game.client, f.game.at, false);
  });
  f.rig.desktop.At(1100, [&] {
    f.rig.desktop.MinimiseGameWindow(false);
    f.game.Place(f.game.client, f.game.at, true);
  });
  f.rig.ClearFlagAt(6301);
  f.rig.Run();
  EXPECT_TRUE(f.rig.ui.Statuses().empty());
  EXPECT_TRUE(f.rig.MouseFlags().empty());
  EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, true}}));
  EXPECT_EQ(f.rig.KeyTimes(), (std::vector<std::uint64_t>{50, 100, 6300, 6800}));
}

}  // namespace
