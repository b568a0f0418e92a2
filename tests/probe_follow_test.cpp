// The run follows the game window: the probes are read where the client area lies at each
// read, a window moved during the search is found where it went, and a resized window is
// searched again by the worker itself; found nowhere for about 3 s, the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "engine/probe_follow.h"
#include "engine/probes.h"
#include "engine/status_texts.h"
#include "engine/uModul.h"
#include "support/pass_times.h"
#include "support/worker_rig.h"

namespace {

using sim::Key;
using sim::kHeldPassMs, sim::kKeyAgainPassMs, sim::kSwitchPassMs;
using sim::Rig;
using sim::SimDesktop;
using timing::kKeySwitchMs;

constexpr ColorRef kBackground = 0x111111;
constexpr ColorRef kIdle = 0x010203;  // no probe's colour
constexpr std::uint16_t kQ = 0x51;
constexpr std::uint16_t kE = 0x45;

// The game on the rig's 400 x 200 screen: a window whose client area holds the fishing
// interface at a place of its own. Moving or resizing the window redraws the screen with
// the interface where the game puts it then.
struct DrawnGame {
  explicit DrawnGame(SimDesktop& screen) : desktop(screen) { Draw(); }

  // Only the probe `firing` asks for its action; none for sim::kNoProbe.
  void Ask(ProbeId probe) {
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
      const bool fire = row.id == firing;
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
  ProbeId firing = ProbeId::KeyQ;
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
    f.rig.desktop.At(kSwitchPassMs, [&] {
      const sim::Rect c = f.game.client;
      f.game.firing = ProbeId::KeyE;
      f.game.Place({c.left + move.dx, c.top + move.dy, c.right + move.dx, c.bottom + move.dy},
                   f.game.at);
    });
    f.rig.ClearFlagAt(kSwitchPassMs + 1);
    f.rig.Run();
    // The run's end releases both keys.
    EXPECT_EQ(f.rig.Keys(),
              (std::vector<Key>{
                  {kQ, true}, {kQ, false}, {kE, true}, {kE, false}, {kQ, true}, {kE, true}}));
    EXPECT_EQ(f.rig.KeyTimes(),
              (std::vector<std::uint64_t>{
                  kKeySwitchMs, 2 * kKeySwitchMs, kSwitchPassMs + kKeySwitchMs,
                  kSwitchPassMs + 2 * kKeySwitchMs, 2 * kSwitchPassMs, 2 * kSwitchPassMs}));
    EXPECT_TRUE(f.rig.MouseFlags().empty());
    // The probes keep the places the start found.
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).X, 100);
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).Y, 90);
  }
}

TEST(FollowGame, AnUnmovedWindowReadsTheProbesOwnScreenPoints) {
  FollowRig f;
  const FishingState& state = f.rig.state;
  f.rig.desktop.RecordPixelValues();
  for (const ProbeRow& place : kProbeTable) {
    const TProbe& probe = state.Probe(place.id);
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
    EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).X, c.found.x);
    EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).Y, c.found.y - 10);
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
    EXPECT_EQ(rig.state.Probe(ProbeId::KeyQ).X, place.left + rig.game.at.x);
  }
}

TEST(FollowGame, AnInterfaceFoundWithAProbeOutOfSightStartsARunThatWaitsUntilItIsWhole) {
  // The right-click probe lies past a narrow client area's right edge (at x 260 of 250), or
  // inside the client area of a window partly past the 400-pixel screen's edge (at x 440).
  struct Case {
    const char* name;
    sim::Rect client;
    ScreenPoint at;
    sim::Rect whole;  // the window grown, or moved back onto the screen, at 1200
  };
  const Case cases[] = {
      {"a narrow game", {20, 20, 250, 170}, {80, 80}, {20, 20, 320, 170}},
      {"a cut game", {150, 20, 450, 170}, {130, 80}, {50, 20, 350, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandOnGame rig;
    rig.game.Place(c.client, c.at);
    rig.command.Invoke();
    ASSERT_EQ(rig.ui.LastStatus(), status::kFishing);
    ASSERT_TRUE(rig.state.FishingActive);
    const std::uint64_t start = rig.desktop.Now();
    const std::size_t startStatuses = rig.ui.StatusRecords().size();
    // Passes at 0, 500 and 1000 send nothing; the one at 1500 presses Q.
    constexpr std::uint64_t kPlays = 3 * kHeldPassMs;  // 1500
    rig.desktop.At(start + 2 * kHeldPassMs + 200, [&] { rig.game.Place(c.whole, c.at); });
    rig.desktop.At(start + kPlays + 1, [&] { rig.state.FishingActive = false; });
    TFishing(rig.desktop, rig.ui, rig.state).Execute();
    std::vector<std::uint64_t> keyTimes;
    for (const sim::KeyRecord& key : rig.desktop.Keys())
      keyTimes.push_back(key.time - start);
    EXPECT_EQ(keyTimes,
              (std::vector<std::uint64_t>{kPlays + kKeySwitchMs, kPlays + 2 * kKeySwitchMs,
                                          kPlays + kSwitchPassMs}));
    EXPECT_TRUE(rig.desktop.Mouse().empty());
    std::vector<std::pair<std::wstring, std::uint64_t>> shown;
    const std::vector<sim::StatusRecord> records = rig.ui.StatusRecords();
    for (std::size_t i = startStatuses; i < records.size(); ++i)
      shown.emplace_back(records[i].text, records[i].time - start);
    EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, std::uint64_t>>{
                         {status::kGuiNotWhole, kHeldPassMs}, {status::kFishing, kPlays}}));
  }
}

TEST(FollowGame, AResizedWindowIsSearchedAgainByTheWorker) {
  struct Case {
    const char* name;
    sim::Rect client;
    ScreenPoint at;
  };
  const Case cases[] = {
      {"grown, the interface moved inside it", {30, 10, 390, 180}, {150, 70}},
      {"shrunk, the interface moved inside it", {30, 10, 280, 140}, {60, 65}},
      {"taller only, the interface moved inside it", {30, 10, 330, 190}, {70, 120}},
      {"wider only, the interface moved inside it", {30, 10, 380, 160}, {120, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowRig f;
    // Pass 1 presses Q; the window is resized at its end and pass 2 asks for Q again: a
    // key-down alone, LastKey kept through the search.
    f.rig.desktop.At(kSwitchPassMs, [&] { f.game.Place(c.client, c.at); });
    f.rig.ClearFlagAt(kSwitchPassMs + 1);
    f.rig.Run();
    EXPECT_EQ(f.rig.ui.Pumps(), 0);
    EXPECT_TRUE(f.rig.ui.Statuses().empty());
    EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, true}}));
    EXPECT_EQ(f.rig.KeyTimes(),
              (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kSwitchPassMs,
                                          kSwitchPassMs + kKeyAgainPassMs}));
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).X, c.client.left + c.at.x);
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).Y, c.client.top + c.at.y - 10);
    EXPECT_EQ(f.rig.state.GameClientArea, c.client);
    EXPECT_EQ(f.rig.state.LastKey, kQ);
    EXPECT_TRUE(f.rig.MouseFlags().empty());
  }
}

TEST(FollowGame, AResizeWhoseSearchFailsHoldsTheInputForAboutThreeSecondsBeforeTheRunEnds) {
  // The window shrinks at 600 and shows no interface until drawnAt (0: never). Passes of
  // 500 ms search it at 600, 1100 ... 3600, the seventh search; the second held pass says why.
  struct Case {
    const char* name;
    std::uint64_t drawnAt;
    bool ends;
    std::uint64_t playsAt;  // the pass that finds the interface and presses Q again
  };
  // Each search is a held pass; the interface is drawn 100 ms before the one that finds it.
  constexpr std::uint64_t kFirst = kSwitchPassMs;                                        // 600
  constexpr std::uint64_t kSecond = kFirst + kHeldPassMs;                                // 1100
  constexpr std::uint64_t kLast = kFirst + (timing::kResizeSearches - 1) * kHeldPassMs;  // 3600
  const Case cases[] = {
      {"a maximise repainted within a second", kSecond - 100, false, kSecond},
      {"a drag that settles just in time", kLast - 100, false, kLast},
      {"the interface gone", 0, true, 0},
  };
  const sim::Rect shrunk{20, 20, 270, 150};
  const ScreenPoint at{60, 65};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FollowRig f;
    f.rig.desktop.At(kFirst, [&] { f.game.Place(shrunk, at, false); });
    if (!c.ends) {
      f.rig.desktop.At(c.drawnAt, [&] { f.game.Place(shrunk, at, true); });
      f.rig.ClearFlagAt(c.playsAt + 1);
    }
    f.rig.Run();
    EXPECT_EQ(f.rig.ui.Pumps(), 0);
    EXPECT_TRUE(f.rig.MouseFlags().empty());
    const std::vector<std::pair<std::wstring, std::uint64_t>> held{{status::kGuiNotWhole, kSecond}};
    auto timed = held;
    if (c.ends) {
      timed.emplace_back(status::kGuiNotFound, kLast);
      // An end by itself: the tray balloon tells a user who is not looking at the window.
      ASSERT_EQ(f.rig.ui.Notices().size(), 1u);
      EXPECT_EQ(f.rig.ui.Notices()[0].text, status::kGuiNotFound);
      EXPECT_EQ(f.rig.ui.TrayPictures(), std::vector<int>{0});
      EXPECT_FALSE(f.rig.state.FishingActive);
      // Q was left down; the end releases it, at once, and sends nothing else.
      EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, true}}));
      EXPECT_EQ(f.rig.KeyTimes(),
                (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kLast}));
      EXPECT_EQ(f.rig.desktop.Now(), kLast);
    } else {
      if (c.playsAt > kSecond)
        timed.emplace_back(status::kFishing, c.playsAt);
      else
        timed.clear();  // found again in the second pass: nothing to say
      EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, true}}));
      EXPECT_EQ(f.rig.KeyTimes(),
                (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, c.playsAt,
                                            c.playsAt + kKeyAgainPassMs}));
      EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).X, shrunk.left + at.x);
    }
    std::vector<std::pair<std::wstring, std::uint64_t>> shown;
    for (const sim::StatusRecord& record : f.rig.ui.StatusRecords())
      shown.emplace_back(record.text, record.time);
    EXPECT_EQ(shown, timed);
  }
}

TEST(FollowGame, AWorkerOnItsOwnThreadSearchesAResizedWindowAndEndsTheRunThroughTheUiThread) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "found again" : "gone");
    FollowRig f;
    f.rig.desktop.At(kSwitchPassMs, [&] { f.game.Place({30, 10, 390, 180}, {150, 70}, shown); });
    if (shown)
      f.rig.ClearFlagAt(kSwitchPassMs + 1);
    ASSERT_TRUE(TFishing::Start(f.rig.desktop, f.rig.ui, f.rig.state));
    ASSERT_TRUE(f.rig.ui.PumpUntil([&] { return !f.rig.state.WorkerRunning.load(); }));
    // Gone: the held passes say why they wait, then the search gives up.
    const std::vector<std::wstring> gone{status::kGuiNotWhole, status::kGuiNotFound};
    EXPECT_EQ(f.rig.ui.Statuses(), shown ? std::vector<std::wstring>{} : gone);
    EXPECT_EQ(f.rig.ui.Notices().size(), shown ? 0u : 1u);
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).X, shown ? 180 : 100);
    EXPECT_EQ(f.rig.state.Probe(ProbeId::KeyQ).Y, shown ? 70 : 90);
  }
}

TEST(FollowGame, AMinimisedWindowIsNoResize) {
  FollowRig f;
  // Its client area is empty and nothing of it is on the screen while minimised: the pass's
  // left double click (for the missing grey) is withheld, without its waits, and the pass
  // after the restore presses Q again.
  constexpr std::uint64_t kMinimised = kSwitchPassMs;                          // 600
  constexpr std::uint64_t kRestored = kMinimised + sim::kWithheldClickPassMs;  // 1300
  f.rig.desktop.At(kMinimised, [&] {
    f.rig.desktop.MinimiseGameWindow(true);
    f.game.Place(f.game.client, f.game.at, false);
  });
  f.rig.desktop.At(kRestored - 200, [&] {
    f.rig.desktop.MinimiseGameWindow(false);
    f.game.Place(f.game.client, f.game.at, true);
  });
  f.rig.ClearFlagAt(kRestored + 1);
  f.rig.Run();
  EXPECT_TRUE(f.rig.ui.Statuses().empty());
  EXPECT_TRUE(f.rig.MouseFlags().empty());
  EXPECT_EQ(f.rig.Keys(), (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, true}}));
  EXPECT_EQ(f.rig.KeyTimes(), (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kRestored,
                                                          kRestored + kKeyAgainPassMs}));
}

TEST(FollowGame, EachResizeOfARunHasItsOwnSearchesBeforeTheRunEnds) {
  // Two resizes, each showing no interface for four searches (600 ... 2100, then 3100 ...
  // 4600) before it is drawn again: together more than a run's searches, each well inside.
  FollowRig f;
  const sim::Rect home = f.game.client;
  const ScreenPoint homeAt = f.game.at;
  // Each found by the pass after its fourth search, drawn 100 ms before it.
  constexpr std::uint64_t kFirst = kSwitchPassMs;                   // 600
  constexpr std::uint64_t kFound = kFirst + 4 * kHeldPassMs;        // 2600
  constexpr std::uint64_t kSecond = kFound + kKeyAgainPassMs;       // 3100
  constexpr std::uint64_t kFoundAgain = kSecond + 4 * kHeldPassMs;  // 5100
  f.rig.desktop.At(kFirst, [&] { f.game.Place({20, 20, 270, 150}, {60, 65}, false); });
  f.rig.desktop.At(kFound - 100, [&] { f.game.Place({20, 20, 270, 150}, {60, 65}, true); });
  f.rig.desktop.At(kSecond, [&] { f.game.Place(home, homeAt, false); });
  f.rig.desktop.At(kFoundAgain - 100, [&] { f.game.Place(home, homeAt, true); });
  f.rig.ClearFlagAt(kFoundAgain + 1);
  f.rig.Run();
  EXPECT_TRUE(f.rig.ui.Notices().empty());
  EXPECT_EQ(f.rig.ui.LastStatus(), status::kFishing);
  // Q goes down again as each search finds the interface (then the end releases it).
  const std::vector<Key> keys = f.rig.Keys();
  const std::vector<std::uint64_t> times = f.rig.KeyTimes();
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<Key>(keys.begin(), keys.begin() + 4),
            (std::vector<Key>{{kQ, true}, {kQ, false}, {kQ, false}, {kQ, false}}));
  EXPECT_EQ(std::vector<std::uint64_t>(times.begin(), times.begin() + 4),
            (std::vector<std::uint64_t>{kKeySwitchMs, 2 * kKeySwitchMs, kFound, kFoundAgain}));
}

}  // namespace
