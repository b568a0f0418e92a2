// Whole fishing runs through FishingCommand::Invoke in this program, on the real Platform,
// against the game simulator: the interface is found on the real screen, probe colours set
// by the test produce the worker's actions in order, Escape ends the run and nothing is
// sent after it. Windows-only, under Wine.
#include <string>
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

class EngineFishingRun : public EngineE2eTest {
 protected:
  void TearDown() override { EnsureWorkerEnded(state_); }

  // Sets the probes, waits until the simulator has received the expected messages, and
  // puts the probes back in their idle colours at once, so the next pass does nothing.
  void Provoke(std::initializer_list<std::pair<Probe, COLORREF>> probes,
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

  const COLORREF q = gamesim::SiteOf(Probe::KeyQ).expected;
  const COLORREF e = gamesim::SiteOf(Probe::KeyE).expected;
  const COLORREF r = gamesim::SiteOf(Probe::KeyR).expected;
  Provoke({{Probe::Key1, gamesim::kNoBait}}, {{WM_KEYDOWN, '1'}, {WM_KEYUP, '1'}});
  // After the key 1 every press is a switch: the new key's own up, then its down; the same
  // key in the next pass is a down alone.
  Provoke({{Probe::KeyQ, q}}, {{WM_KEYUP, 'Q'}, {WM_KEYDOWN, 'Q'}, {WM_KEYDOWN, 'Q'}});
  Provoke({{Probe::KeyE, e}}, {{WM_KEYUP, 'E'}, {WM_KEYDOWN, 'E'}});
  Provoke({{Probe::KeyR, r}}, {{WM_KEYUP, 'R'}, {WM_KEYDOWN, 'R'}});
  // Q and E both lit: Q alone is pressed.
  Provoke({{Probe::KeyQ, q}, {Probe::KeyE, e}}, {{WM_KEYUP, 'Q'}, {WM_KEYDOWN, 'Q'}});
  Provoke({{Probe::RightClick, gamesim::kNetFull}},
          {{WM_RBUTTONDOWN}, {WM_RBUTTONUP}, {WM_RBUTTONDBLCLK}, {WM_RBUTTONUP}});
  // Line out and net full together: the left double click alone.
  Provoke({{Probe::LeftClick, gamesim::kLineOut}, {Probe::RightClick, gamesim::kNetFull}},
          {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDBLCLK}, {WM_LBUTTONUP}});

  // Escape during the ten waits after the left double click ends the run (within one wait:
  // the unit tests pin the time).
  {
    EscapeHold escape;
    ASSERT_TRUE(WaitFor([&] { return !state_.WorkerRunning.load(); }, 10s));
  }
  EXPECT_EQ(ui_.Status(), status::kStopped);
  EXPECT_FALSE(state_.FishingActive.load());
  // The end of the run releases the keys the switches left down, in the order they went down.
  const std::vector<Expected> released = {{WM_KEYUP, 'E'}, {WM_KEYUP, 'R'}, {WM_KEYUP, 'Q'}};
  expected_.insert(expected_.end(), released.begin(), released.end());
  EXPECT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= expected_.size(); }, 3s));

  // Every probe now asks for something, and nothing more arrives. A worker still running
  // would act within one pass (its 500 ms sleep and a double click): the wait is three times
  // that.
  const std::size_t afterStop = game_->InputEvents().size();
  game_->SetProbe(Probe::LeftClick, gamesim::kLineOut);
  game_->SetProbe(Probe::Key1, gamesim::kNoBait);
  game_->SetProbe(Probe::KeyQ, q);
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
  // The repeated Q came in the next pass, after its 500 ms of sleep.
  std::vector<std::uint64_t> qDowns;
  for (const SimEvent& event : events) {
    if (event.IsKeyDown('Q'))
      qDowns.push_back(event.micros);
  }
  ASSERT_GE(qDowns.size(), 2u);
  EXPECT_GE(qDowns[1] - qDowns[0], 495000u);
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

}  // namespace
}  // namespace e2e
