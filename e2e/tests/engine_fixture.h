// Shared pieces of the engine's end-to-end tests: a simulator in test mode beside the real
// Win32 Platform, and names for the probes' colours. Windows-only, test side.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "driver/driver.h"
#include "platform/win32/win32_platform.h"

namespace e2e {

inline WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

class EngineE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = Simulator::Launch();
    game_->SetAllProbesIdle();
  }

  Win32Platform platform_;
  std::unique_ptr<Simulator> game_;
};

}  // namespace e2e
