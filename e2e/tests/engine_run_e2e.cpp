// Whole fishing runs through FishingCommand::Invoke in this program, on the real Platform,
// against the game simulator: the interface is found on the real screen, probe colours set
// by the test produce the worker's actions in order, Escape ends the run and nothing is
// sent after it. Windows-only, under Wine.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/fishing_command.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

using gamesim::Probe;

// One message the simulator should receive: a key message with its key, or a mouse message.
struct Expected {
  UINT message;
  WORD vk = 0;
};

std::string Describe(UINT message, WORD vk) {
  switch (message) {
    case WM_KEYDOWN:
      return std::string(1, static_cast<char>(vk)) + " down";
    case WM_KEYUP:
      return std::string(1, static_cast<char>(vk)) + " up";
    case WM_LBUTTONDOWN:
      return "left down";
    case WM_LBUTTONUP:
      return "left up";
    case WM_LBUTTONDBLCLK:
      return "left double";
    case WM_RBUTTONDOWN:
      return "right down";
    case WM_RBUTTONUP:
      return "right up";
    case WM_RBUTTONDBLCLK:
      return "right double";
    default:
      return "message " + std::to_string(message);
  }
}

std::vector<std::string> Describe(const std::vector<SimEvent>& events) {
  std::vector<std::string> out;
  for (const SimEvent& e : events)
    out.push_back(Describe(e.message, e.IsKey() ? e.Vk() : 0));
  return out;
}

std::vector<std::string> Describe(const std::vector<Expected>& events) {
  std::vector<std::string> out;
  for (const Expected& e : events)
    out.push_back(Describe(e.message, e.vk));
  return out;
}

// The messages a probe's action makes in the game: a tap's down and up, a press's key-up and
// down (a switch, as every press here follows another key), a double click's four.
std::vector<Expected> AnswerOf(const ProbeRow& row) {
  switch (row.action) {
    case ProbeAction::LeftDoubleClick:
      return {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDBLCLK}, {WM_LBUTTONUP}};
    case ProbeAction::RightDoubleClick:
      return {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}, {WM_RBUTTONDBLCLK}, {WM_RBUTTONUP}};
    case ProbeAction::TapKey:
      return {{WM_KEYDOWN, row.key}, {WM_KEYUP, row.key}};
    case ProbeAction::PressKey:
      return {{WM_KEYUP, row.key}, {WM_KEYDOWN, row.key}};
  }
  return {};
}

// A probe in the colour that makes the tool act on it.
std::pair<Probe, COLORREF> Calling(const ProbeRow& row) {
  return {row.id, gamesim::SiteOf(row.id).calling};
}

class EngineFishingRun : public EngineE2eTest {
 protected:
  void TearDown() override { EnsureWorkerEnded(state_); }

  // Sets the probes, waits until the simulator has received the expected messages, and
  // puts the probes back in their idle colours at once, so the next pass does nothing.
  void Provoke(const std::vector<std::pair<Probe, COLORREF>>& probes,
               const std::vector<Expected>& expected) {
    const std::size_t from = game_->InputEvents().size();
    game_->SetProbes(probes);
    EXPECT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= from + expected.size(); }, 4s))
        << "the game received " << game_->InputEvents().size() - from << " of " << expected.size()
        << " messages";
    game_->SetAllProbesIdle();
    expected_.insert(expected_.end(), expected.begin(), expected.end());
  }

  TestFishingUi ui_;
  FishingState state_;
  std::vector<Expected> expected_;
};

// Every probe of the table provoked, by its kind of action: the taps, the presses, then the
// double clicks, the last of the table first, ending in the first's waits.
TEST_F(EngineFishingRun, PlaysWhatTheProbesShowInOrderUntilEscape) {
  const POINT pointer = PointerOverGame();
  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  ASSERT_EQ(ui_.Status(), status::kFishing);
  ASSERT_TRUE(state_.FishingActive.load());
  EXPECT_EQ(ui_.TrayPicture(), 1);
  EXPECT_EQ(state_.GameWnd, Handle(game_->Window()));
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const Probe probe = ProbeAt(i);
    const TProbe& found = state_.Probe(probe);
    const POINT drawn = game_->ProbeOnScreen(probe);
    EXPECT_EQ(found.X, drawn.x);
    EXPECT_EQ(found.Y, drawn.y);
    EXPECT_EQ(static_cast<COLORREF>(found.Color), gamesim::SiteOf(probe).expected);
  }

  std::vector<const ProbeRow*> taps;
  std::vector<const ProbeRow*> presses;
  std::vector<std::size_t> clicks;  // rows of the table
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const ProbeRow& row = kProbeTable[i];
    if (row.action == ProbeAction::TapKey)
      taps.push_back(&row);
    else if (row.action == ProbeAction::PressKey)
      presses.push_back(&row);
    else
      clicks.push_back(i);
  }
  ASSERT_FALSE(taps.empty()) << "the presses below are switches after a tap";
  ASSERT_GE(presses.size(), 2u) << "two presses lit together";
  ASSERT_FALSE(clicks.empty()) << "Escape ends the run in a double click's waits";

  for (const ProbeRow* tap : taps)
    Provoke({Calling(*tap)}, AnswerOf(*tap));
  // After a tap every press is a switch: the new key's own up, then its down; the same key in
  // the next pass is a down alone.
  for (const ProbeRow* press : presses) {
    std::vector<Expected> expected = AnswerOf(*press);
    if (press == presses.front())
      expected.push_back({WM_KEYDOWN, press->key});
    Provoke({Calling(*press)}, expected);
  }
  // The first two presses lit together: the first alone is pressed.
  Provoke({Calling(*presses[0]), Calling(*presses[1])}, AnswerOf(*presses[0]));
  // Each double click with every probe after it in the pass's order lit too: the double click
  // alone (line out and net full together: the left double click alone).
  for (auto click = clicks.rbegin(); click != clicks.rend(); ++click) {
    std::vector<std::pair<Probe, COLORREF>> lit;
    for (std::size_t i = *click; i < kProbeCount; ++i)
      lit.push_back(Calling(kProbeTable[i]));
    Provoke(lit, AnswerOf(kProbeTable[*click]));
  }

  // Escape during the waits after the first double click ends the run (within one wait: the
  // unit tests pin the time).
  {
    EscapeHold escape;
    ASSERT_TRUE(WaitFor([&] { return !state_.WorkerRunning.load(); }, 10s));
  }
  EXPECT_EQ(ui_.Status(), status::kStopped);
  EXPECT_FALSE(state_.FishingActive.load());
  // The end of the run releases the keys the switches left down, in the order they went down:
  // the first press went down again last.
  for (std::size_t i = 1; i <= presses.size(); ++i)
    expected_.push_back({WM_KEYUP, presses[i % presses.size()]->key});
  EXPECT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= expected_.size(); }, 3s));

  // Every probe now asks for something, and nothing more arrives. A worker still running
  // would act within one pass (its 500 ms sleep and a double click): the wait is three times
  // that.
  const std::size_t afterStop = game_->InputEvents().size();
  std::vector<std::pair<Probe, COLORREF>> all;
  for (const ProbeRow& row : kProbeTable)
    all.push_back(Calling(row));
  game_->SetProbes(all);
  PumpFor(1500ms);
  EXPECT_EQ(game_->InputEvents().size(), afterStop);

  const auto events = game_->InputEvents();
  EXPECT_EQ(Describe(events), Describe(expected_));
  for (const SimEvent& event : events) {
    if (!event.IsMouse())
      continue;
    EXPECT_EQ(event.X(), pointer.x);
    EXPECT_EQ(event.Y(), pointer.y);
  }
  // The repeated first press came in the next pass, after its 500 ms of sleep.
  std::vector<std::uint64_t> firstDowns;
  for (const SimEvent& event : events) {
    if (event.IsKeyDown(presses[0]->key))
      firstDowns.push_back(event.micros);
  }
  ASSERT_GE(firstDowns.size(), 2u);
  EXPECT_GE(firstDowns[1] - firstDowns[0], 495000u);
}

TEST_F(EngineFishingRun, StopsOnTheSecondInvocation) {
  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  ASSERT_TRUE(state_.FishingActive.load());
  command.Invoke();
  EXPECT_FALSE(state_.FishingActive.load());
  EXPECT_EQ(ui_.Status(), status::kStopped);
  EXPECT_EQ(ui_.TrayPicture(), 0);
  // The worker ends after its pass; with nothing to do that is one 500 ms sleep.
  EXPECT_TRUE(WaitFor([&] { return !state_.WorkerRunning.load(); }, 10s));
  EXPECT_TRUE(game_->InputEvents().empty());
}

// A game window that crosses an edge of the screen, with its fishing interface on it.
struct PlacedCase {
  const char* name;
  gamesim::Options placement;
  POINT pointer;  // a client point of the game that lies on the screen
};

void PrintTo(const PlacedCase& c, std::ostream* out) {
  *out << c.name;
}

class EngineFishingRunPlaced : public EngineFishingRun,
                               public testing::WithParamInterface<PlacedCase> {
 protected:
  void SetUp() override {
    game_ = Simulator::Launch(GetParam().placement);
    game_->SetAllProbesIdle();
  }
};

TEST_P(EngineFishingRunPlaced, FindsTheInterfaceWhereItIsAndAnswersItsProbes) {
  PointerOverGame(GetParam().pointer.x, GetParam().pointer.y);
  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  ASSERT_EQ(ui_.Status(), status::kFishing);
  const POINT drawn = game_->ProbeOnScreen(Probe::KeyQ);
  EXPECT_EQ(state_.Probe(ProbeId::KeyQ).X, drawn.x);
  EXPECT_EQ(state_.Probe(ProbeId::KeyQ).Y, drawn.y);

  Provoke({{Probe::Key1, gamesim::kNoBait}}, {{WM_KEYDOWN, '1'}, {WM_KEYUP, '1'}});
  Provoke({{Probe::KeyQ, gamesim::SiteOf(Probe::KeyQ).expected}},
          {{WM_KEYUP, 'Q'}, {WM_KEYDOWN, 'Q'}});
  Provoke({{Probe::LeftClick, gamesim::kLineOut}},
          {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDBLCLK}, {WM_LBUTTONUP}});
  ASSERT_TRUE(StopWorkerWithEscape(state_, 3s));
  expected_.push_back({WM_KEYUP, 'Q'});  // the end of the run releases the Q it left down
  EXPECT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= expected_.size(); }, 3s));
  EXPECT_EQ(Describe(game_->InputEvents()), Describe(expected_));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, EngineFishingRunPlaced,
    testing::Values(
        // The signature at screen (100, 120), the client's corner 200 and 100 pixels off it.
        PlacedCase{"PastTheLeftAndTopEdges",
                   {.clientX = -200, .clientY = -100, .signatureX = 300, .signatureY = 220},
                   {420, 300}},
        // Past one of the two edges alone: each reads through the screen on its own.
        PlacedCase{"PastTheLeftEdge",
                   {.clientX = -200, .clientY = 100, .signatureX = 300, .signatureY = 220},
                   {420, 300}},
        PlacedCase{"PastTheTopEdge",
                   {.clientX = 200, .clientY = -100, .signatureX = 300, .signatureY = 220},
                   {420, 300}},
        PlacedCase{"PastTheRightEdge",
                   {.clientX = 1500, .clientY = 300, .signatureX = 100, .signatureY = 200},
                   {300, 300}}),
    [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

struct NotFoundCase {
  const char* name;
  bool closeGame;
  const wchar_t* status;
};

void PrintTo(const NotFoundCase& c, std::ostream* out) {
  *out << c.name;
}

class EngineFishingRunNotFound : public EngineFishingRun,
                                 public testing::WithParamInterface<NotFoundCase> {};

TEST_P(EngineFishingRunNotFound, ReportsAndStartsNothing) {
  if (GetParam().closeGame) {
    game_->Proc().Kill();
    ASSERT_TRUE(WaitFor([&] { return ::FindWindowW(nullptr, L"GameClient") == nullptr; }, 5s));
  } else {
    game_->ShowSignature(false);
  }
  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  EXPECT_EQ(ui_.Status(), GetParam().status);
  EXPECT_FALSE(state_.FishingActive.load());
  EXPECT_FALSE(state_.WorkerRunning.load());
  EXPECT_EQ(ui_.TrayPicture(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineFishingRunNotFound,
    testing::Values(NotFoundCase{"NoGameWindow", true, status::kNoGameWindow},
                    NotFoundCase{"NoSignatureOnScreen", false, status::kGuiNotFound}),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return std::string(info.param.name); });

// The game's own layout (protocol/game_layout.h), which the simulator draws from its own
// figures and not from the probe table: with every element quiet nothing is sent, and each
// element that asks gets its answer. The answers are the game's, written here: a probe the
// table puts a pixel off, or whose colour it reads the wrong way round, fails.
static_assert(gamesim::kElementCount == kProbeCount,
              "the game's own layout (e2e/protocol/game_layout.h) needs an element for every "
              "probe, and the case below its answer");

class EngineFishingRunOnTheGamesLayout : public EngineFishingRun {
 protected:
  void SetUp() override {
    gamesim::Options options;
    options.mode = gamesim::Mode::kGameLayout;
    game_ = Simulator::Launch(options);
  }
};

TEST_F(EngineFishingRunOnTheGamesLayout, AnswersEveryElementAsTheGameAsks) {
  using gamesim::Element;
  const POINT pointer = PointerOverGame();
  FishingCommand command(platform_, ui_, state_);
  command.Invoke();
  ASSERT_EQ(ui_.Status(), status::kFishing);
  // Three passes with nothing asked.
  PumpFor(1500ms);
  EXPECT_EQ(Describe(game_->InputEvents()), Describe(std::vector<Expected>{}))
      << "an element that asks nothing was answered";

  struct Ask {
    Element element;
    std::vector<Expected> answer;
  };
  // In the order they come here: after the tap of 1 each press is a switch (the key's own up,
  // then its down); the line last, for Escape to end the run in the waits after its cast.
  const Ask asks[] = {
      {Element::Bait, {{WM_KEYDOWN, '1'}, {WM_KEYUP, '1'}}},
      {Element::PromptQ, {{WM_KEYUP, 'Q'}, {WM_KEYDOWN, 'Q'}}},
      {Element::PromptE, {{WM_KEYUP, 'E'}, {WM_KEYDOWN, 'E'}}},
      {Element::PromptR, {{WM_KEYUP, 'R'}, {WM_KEYDOWN, 'R'}}},
      {Element::Net, {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}, {WM_RBUTTONDBLCLK}, {WM_RBUTTONUP}}},
      {Element::Line, {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDBLCLK}, {WM_LBUTTONUP}}},
  };
  ASSERT_EQ(std::size(asks), gamesim::kElementCount) << "an element without its answer";
  for (const Ask& ask : asks) {
    SCOPED_TRACE(gamesim::LookOf(ask.element).name);
    const std::size_t from = game_->InputEvents().size();
    game_->ShowElements({ask.element});
    EXPECT_TRUE(
        WaitFor([&] { return game_->InputEvents().size() >= from + ask.answer.size(); }, 4s));
    game_->ShowElements({});
    EXPECT_EQ(Describe(game_->InputEvents(from)), Describe(ask.answer));
    expected_.insert(expected_.end(), ask.answer.begin(), ask.answer.end());
  }
  ASSERT_TRUE(StopWorkerWithEscape(state_, 10s));
  // The keys the prompts left down, released in the order they went down.
  for (const WORD key : {'Q', 'E', 'R'})
    expected_.push_back({WM_KEYUP, key});
  EXPECT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= expected_.size(); }, 3s));
  const auto events = game_->InputEvents();
  EXPECT_EQ(Describe(events), Describe(expected_));
  for (const SimEvent& event : events) {
    if (event.IsMouse()) {
      EXPECT_EQ(event.X(), pointer.x);
      EXPECT_EQ(event.Y(), pointer.y);
    }
  }
}

}  // namespace
}  // namespace e2e
