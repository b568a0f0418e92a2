// The engine's input through the real Platform, as the game simulator in another process
// receives it: SendKey's keys and scan codes, the worker's double clicks under the pointer
// with their pauses, and an Escape held by another process. Windows-only, under Wine.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/dpi_scope.h"
#include "engine/send_key.h"
#include "engine_fixture.h"

namespace e2e {
namespace {

using gamesim::Probe;

bool KeyUpTransition(const SimEvent& event) {
  return (event.lParam & (1u << 31)) != 0;
}
bool ExtendedKey(const SimEvent& event) {
  return (event.lParam & (1 << 24)) != 0;
}

class EngineInput : public EngineE2eTest {};

// Every key of the probe table, once each.
std::vector<WORD> ProbeKeys() {
  std::vector<WORD> keys;
  for (const ProbeRow& row : kProbeTable) {
    if (row.key != 0 && std::find(keys.begin(), keys.end(), row.key) == keys.end())
      keys.push_back(row.key);
  }
  return keys;
}

TEST_F(EngineInput, SendKeyDeliversTheKeyAndItsScanCode) {
  FocusGame();
  for (const WORD vk : ProbeKeys()) {
    SCOPED_TRACE(testing::Message() << "vk " << vk);
    const std::size_t from = game_->EventCount();
    SendKey(platform_, vk, 0, false);
    SendKey(platform_, vk, 0, true);
    ASSERT_TRUE(game_->WaitForEvent([&](const SimEvent& e) { return e.IsKeyUp(vk); }, from, 3s));
    const auto events = game_->InputEvents(from);
    ASSERT_EQ(events.size(), 2u);
    const int scan = static_cast<int>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) & 0xFF);
    ASSERT_NE(scan, 0);
    EXPECT_TRUE(events[0].IsKeyDown(vk));
    EXPECT_EQ(events[0].ScanCode(), scan);
    EXPECT_FALSE(KeyUpTransition(events[0]));
    EXPECT_TRUE(events[1].IsKeyUp(vk));
    EXPECT_EQ(events[1].ScanCode(), scan);
    EXPECT_TRUE(KeyUpTransition(events[1]));
  }
}

TEST_F(EngineInput, SendKeyPassesFlagsOnKeyDownOnlyAndTheLowByteOfTheKey) {
  FocusGame();
  const std::size_t from = game_->EventCount();
  constexpr std::uint32_t kExtended = KEYEVENTF_EXTENDEDKEY;
  SendKey(platform_, 0x100 | 'E', kExtended, false);
  SendKey(platform_, 0x100 | 'E', kExtended, true);
  ASSERT_TRUE(game_->WaitForEvent([](const SimEvent& e) { return e.IsKeyUp('E'); }, from, 3s));
  const auto events = game_->InputEvents(from);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].IsKeyDown('E'));
  EXPECT_TRUE(ExtendedKey(events[0]));
  // A key-up carries KEYEVENTF_KEYUP alone.
  EXPECT_TRUE(events[1].IsKeyUp('E'));
  EXPECT_FALSE(ExtendedKey(events[1]));
}

struct ClickCase {
  const char* name;
  Probe probe;
  UINT down;
  UINT up;
  UINT doubleClick;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class EngineWorkerClicks : public EngineInput, public testing::WithParamInterface<ClickCase> {};

TEST_P(EngineWorkerClicks, LandUnderThePointerWithTheirPauses) {
  const ClickCase& c = GetParam();
  const POINT client = PointerOverGame();
  game_->SetProbe(c.probe, gamesim::SiteOf(c.probe).calling);

  WorkerRun worker(platform_, *game_);
  ASSERT_TRUE(worker.Started());
  ASSERT_TRUE(WaitFor([&] { return game_->InputEvents().size() >= 4; }, 3s));
  game_->SetProbe(c.probe, gamesim::SiteOf(c.probe).idle);
  ASSERT_TRUE(worker.StopWithEscape());
  EXPECT_EQ(worker.ui.Status(), status::kStopped);
  EXPECT_FALSE(worker.state.FishingActive.load());

  const auto events = game_->InputEvents();
  ASSERT_EQ(events.size(), 4u);
  const UINT expected[] = {c.down, c.up, c.doubleClick, c.up};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].message, expected[i]) << "event " << i;
    EXPECT_EQ(events[i].X(), client.x) << "event " << i;
    EXPECT_EQ(events[i].Y(), client.y) << "event " << i;
  }
  // Received times: at least the worker's 50, 100 and 50 ms sleeps (the unit tests pin them
  // exactly; a loaded machine only lengthens them).
  const double pauses[] = {50, 100, 50};
  for (std::size_t i = 0; i < 3; ++i) {
    const double ms = (events[i + 1].micros - events[i].micros) / 1000.0;
    EXPECT_GE(ms, pauses[i] - 5) << "pause " << i;
  }
}

// The double click's pin against Wine's stale button position is made only where the thread can
// be made per-monitor aware; Wine must take that pseudo handle, or the pin is lost.
TEST_F(EngineInput, TheWorkerCanSeePhysicalPixelsForItsPointerPin) {
  const DpiAwarenessScope physical(platform_, win::kDpiContextPerMonitorAware);
  EXPECT_NE(physical.previous(), 0u);
}

// Every double click of the probe table, named by its probe.
std::vector<ClickCase> ClickCases() {
  std::vector<ClickCase> cases;
  for (const ProbeRow& row : kProbeTable) {
    if (row.action == ProbeAction::LeftDoubleClick)
      cases.push_back({row.name, row.id, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
    if (row.action == ProbeAction::RightDoubleClick)
      cases.push_back({row.name, row.id, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Buttons, EngineWorkerClicks, testing::ValuesIn(ClickCases()),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EngineInput, EscapeHeldHereIsSeenByTheOtherProcess) {
  constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
  // Wine updates the desktop's key state only once every low-level hook on the desktop has
  // answered for the event (a run holds one for its life); on a loaded machine that took over
  // 2 s once, so the bound is generous.
  {
    EscapeHold escape;
    ASSERT_TRUE(WaitFor([&] { return (game_->AsyncKeyState(VK_ESCAPE) & kDown) != 0; }, 5s));
  }
  EXPECT_TRUE(WaitFor([&] { return (game_->AsyncKeyState(VK_ESCAPE) & kDown) == 0; }, 5s));
}

}  // namespace
}  // namespace e2e
