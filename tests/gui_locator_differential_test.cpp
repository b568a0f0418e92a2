// The band scan held against the single-pixel scan: on many seeded random screens, at random
// display scales with a DPI-aware or -unaware game, both give the same hit or miss and the
// same status texts through the fishing command.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace {

using sim::SimDesktop;

struct RandomScreen {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<ColorRef> pixels;
  sim::Rect client;
  std::vector<std::int32_t> failingBands;
  bool refuseSession = false;  // no capture session: the band scan reads every row live
  int scale = 100;
  sim::DpiAwareness game = sim::DpiAwareness::Unaware;
};

struct Outcome {
  std::vector<std::wstring> statuses;
  int starts = 0;
  std::int32_t hitX = 0;
  std::int32_t hitY = 0;
};

RandomScreen MakeScreen(std::mt19937& random) {
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RandomScreen screen;
  screen.width = uniform(0, 9) == 0 ? uniform(0, 9) : uniform(10, 90);
  screen.height = uniform(1, 45);
  const std::size_t size = static_cast<std::size_t>(screen.width) * screen.height;
  // Noise drawn mostly from the signature's own colours, so partial matches abound.
  screen.pixels.resize(size);
  for (ColorRef& pixel : screen.pixels) {
    pixel = uniform(0, 3) == 0 ? static_cast<ColorRef>(uniform(0, 0xFFFFFF))
                               : GuiSignature[uniform(0, 9)];
  }
  auto plant = [&](std::size_t length, bool breakAfter) {
    if (screen.width < 10)
      return;
    const std::int32_t x = uniform(0, screen.width - 10);
    const std::int32_t y = uniform(0, screen.height - 1);
    ColorRef* at = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width + x;
    for (std::size_t i = 0; i < length; ++i)
      at[i] = GuiSignature[i];
    if (breakAfter)
      at[length] = GuiSignature[length] ^ 0x010000;
  };
  for (int i = uniform(0, 2); i > 0; --i)
    plant(10, false);
  for (int i = uniform(0, 4); i > 0; --i)
    plant(static_cast<std::size_t>(uniform(1, 9)), true);

  screen.client = {0, 0, screen.width, screen.height};
  if (uniform(0, 1) == 0) {  // a window that covers part of the screen, or runs off it
    screen.client.left = uniform(-5, screen.width);
    screen.client.top = uniform(-5, screen.height);
    screen.client.right = screen.client.left + uniform(0, screen.width + 5);
    screen.client.bottom = screen.client.top + uniform(0, screen.height + 5);
  }
  for (std::int32_t top = 0; top < screen.height; top += kRowsPerReport) {
    if (uniform(0, 4) == 0)
      screen.failingBands.push_back(top);
  }
  screen.refuseSession = uniform(0, 9) == 0;
  return screen;
}

Outcome RunCommand(const RandomScreen& screen, LocatorMode mode) {
  SimDesktop desktop(screen.width, screen.height);
  for (std::int32_t y = 0; y < screen.height; ++y) {
    for (std::int32_t x = 0; x < screen.width; ++x) {
      desktop.SetPixel(x, y, screen.pixels[static_cast<std::size_t>(y) * screen.width + x]);
    }
  }
  desktop.OpenGameWindow(L"GameClient", screen.client);
  desktop.SetDisplayScale(screen.scale);
  desktop.SetGameDpiAwareness(screen.game);
  for (std::int32_t top : screen.failingBands)
    desktop.FailCaptureOfBandAt(top);
  if (screen.refuseSession)
    desktop.RefuseCaptureSessions();

  sim::FakeUi ui(desktop);
  FishingState state;
  Outcome outcome;
  FishingCommand command(desktop, ui, state, {mode, [&](Platform&, FishingUi&, FishingState&) {
                                                ++outcome.starts;
                                                return true;
                                              }});
  command.Invoke();
  outcome.statuses = ui.Statuses();
  outcome.hitX = state.Probe(ProbeId::KeyQ).X;
  outcome.hitY = state.Probe(ProbeId::KeyQ).Y + 10;
  return outcome;
}

TEST(LocatorDifferential, BandAndSinglePixelScansAgreeOnRandomScreens) {
  std::mt19937 random(20261222);
  std::mt19937 scaling(96);  // a generator of its own, so the screens stay as they were
  int hits = 0;
  int misses = 0;
  for (int round = 0; round < 600; ++round) {
    RandomScreen screen = MakeScreen(random);
    const int scales[] = {100, 125, 150, 175, 200};
    screen.scale = scales[std::uniform_int_distribution<int>(0, 4)(scaling)];
    screen.game = std::uniform_int_distribution<int>(0, 1)(scaling) == 0
                      ? sim::DpiAwareness::Aware
                      : sim::DpiAwareness::Unaware;
    const Outcome band = RunCommand(screen, LocatorMode::Band);
    const Outcome single = RunCommand(screen, LocatorMode::SinglePixel);
    ASSERT_EQ(band.statuses, single.statuses) << "round " << round;
    ASSERT_EQ(band.starts, single.starts) << "round " << round;
    if (band.starts == 1) {
      ASSERT_EQ(band.hitX, single.hitX) << "round " << round;
      ASSERT_EQ(band.hitY, single.hitY) << "round " << round;
      ++hits;
    } else {
      ++misses;
    }
  }
  // The generator must exercise both answers, or the comparison proves little.
  EXPECT_GT(hits, 100);
  EXPECT_GT(misses, 100);
}

}  // namespace
