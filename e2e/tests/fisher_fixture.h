// The fixture the program's end-to-end tests share: one quillfen_fisher.exe (with the game
// simulator when asked), ended whatever the outcome. Windows-only, test side.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "driver/driver.h"
#include "engine/status_texts.h"

namespace e2e {

class FisherTest : public ::testing::Test {
 protected:
  void Start(FisherSession::Game game = FisherSession::Game::kNone) {
    session_ = std::make_unique<FisherSession>(game);
    main_ = session_->Main();
  }

  std::unique_ptr<FisherSession> session_;
  HWND main_ = nullptr;
};

}  // namespace e2e
