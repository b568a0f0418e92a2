// The fixture of the end-to-end tests of a run: the program beside the game simulator, a run
// started as a tray click does, the pointer on the game, and a bystander over it.
// Windows-only, test side.
#pragma once

#include <chrono>
#include <memory>

#include "driver/driver.h"
#include "engine/status_texts.h"
#include "fisher_fixture.h"

namespace e2e {

class RunFixture : public FisherTest {
 protected:
  Simulator& Game() { return *session_->GameWindow(); }

  // Starts a run as a left click on the tray icon does: no click of the pointer's, so the
  // pointer stays where the test put it.
  void StartRun() {
    PostTrayClick(main_);
    ASSERT_TRUE(WaitForStatus(main_, status::kFishing, std::chrono::seconds(15)))
        << StatusText(main_);
  }

  // The pointer over a client point of the game, away from its interface; that screen point.
  POINT PointerOnGame() {
    const POINT at = ClientPoint(Game().Window(), 420, 120);
    MovePointer(at.x, at.y);
    return at;
  }

  bool BringToFront(HWND window) {
    ::SetForegroundWindow(window);
    return WaitFor([&] { return IsForeground(window); }, std::chrono::seconds(3));
  }

  // A bystander whose client area lies over the game's, around the point PointerOnGame uses.
  std::unique_ptr<Simulator> LaunchBystanderOverGame() {
    gamesim::Options options;
    options.mode = gamesim::Mode::kBystander;
    const POINT at = ClientPoint(Game().Window(), 420, 120);
    options.clientX = at.x - 100;
    options.clientY = at.y - 60;
    options.clientWidth = 200;
    options.clientHeight = 120;
    return Simulator::Launch(options);
  }
};

}  // namespace e2e
