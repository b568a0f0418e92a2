// Tests of the key injection against the simulated desktop.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/send_key.h"
#include "support/sim_desktop.h"

namespace {

using sim::SimDesktop;

TEST(SendKey, KeepsLowBytesAndSendsKeyUpAlone) {
  struct Case {
    std::uint32_t vk, scan, flags;
    bool up;
    std::uint16_t wVk, wScan;
    std::uint32_t dwFlags;
  };
  const Case cases[] = {
      {0x51, 0x10, 0, false, 0x51, 0x10, 0},
      {0x51, 0x10, 0, true, 0x51, 0x10, 2},
      {0x45, 0x12, 0x0001, true, 0x45, 0x12, 2},        // Flags never ride on a key-up
      {0x45, 0x12, 0x0001, false, 0x45, 0x12, 0x0001},  // and do on a key-down
      {0x152, 0x1E0, 0, false, 0x52, 0xE0, 0},          // high bytes dropped
      {0x99, 0, 0, false, 0x99, 0, 0},                  // no scan code
  };
  for (const Case& c : cases) {
    SimDesktop desktop(10, 10);
    desktop.SetScanCode(c.vk, c.scan);
    SendKey(desktop, c.vk, c.flags, c.up);
    const auto keys = desktop.Keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key.wVk, c.wVk) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.wScan, c.wScan) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.dwFlags, c.dwFlags) << std::hex << c.vk;
    EXPECT_EQ(keys[0].key.time, 0u);
    EXPECT_EQ(keys[0].key.dwExtraInfo, 0u);
  }
}

}  // namespace
