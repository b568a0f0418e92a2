// The fixture the program's end-to-end tests share: one quillfen_fisher.exe (with the game
// simulator when asked), ended whatever the outcome, and a screenshot of every failure.
// Windows-only, test side.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/driver.h"
#include "driver/tray_driver.h"
#include "engine/status_texts.h"

namespace e2e {

class FisherTest : public ::testing::Test {
 protected:
  // screenshotPrefix names the failure screenshots of one suite.
  explicit FisherTest(const char* screenshotPrefix) : screenshotPrefix_(screenshotPrefix) {}

  void Start(FisherSession::Game game = FisherSession::Game::kNone) {
    session_ = std::make_unique<FisherSession>(game);
    main_ = session_->Main();
  }
  void TearDown() override {
    if (HasFailure()) {
      SaveTestScreenshot(screenshotPrefix_,
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
  }

  std::unique_ptr<FisherSession> session_;
  HWND main_ = nullptr;

 private:
  const char* screenshotPrefix_;
};

}  // namespace e2e
