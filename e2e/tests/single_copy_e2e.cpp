// One copy of the program at a time, end to end under Wine: a second start shows the running
// copy's main window, without taking the foreground, and ends at once; the first copy goes on.
#include <gtest/gtest.h>

#include <chrono>

#include "driver/driver.h"
#include "fisher_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;
using e2e::TrayPicture;

class SingleCopyTest : public e2e::FisherTest {
 protected:
  // Starts the program again and waits for that copy to end; its exit code.
  DWORD StartSecondCopy() {
    e2e::Process second = e2e::Process::Start(win32util::BesideThisProgram(L"quillfen_fisher.exe"));
    EXPECT_TRUE(second.Wait(5s));
    return second.ExitCode();
  }
};

TEST_F(SingleCopyTest, ASecondStartBringsTheFirstCopyBackAndEnds) {
  Start(FisherSession::Game::kPresent);
  e2e::Simulator& game = *session_->GameWindow();

  // With the window shown, the second copy only leaves.
  EXPECT_EQ(StartSecondCopy(), 0u);
  EXPECT_EQ(e2e::CountTopWindows(L"TfMain"), 1);

  // From the notification area the window comes back, the icon goes, and the program the
  // user was in stays in front.
  ASSERT_TRUE(session_->ClickMinimiseZone());
  e2e::ParkPointer();
  ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
  ::SetForegroundWindow(game.Window());
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(game.Window()); }, 3s));
  EXPECT_EQ(StartSecondCopy(), 0u);
  EXPECT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 3s)) << e2e::ReadTrayPicture();
  EXPECT_EQ(e2e::CountTopWindows(L"TfMain"), 1);
  e2e::PumpFor(300ms);
  EXPECT_TRUE(e2e::IsForeground(game.Window()));
  EXPECT_FALSE(e2e::HasFocus(main_));

  // The first copy still fishes.
  session_->ClickFishingButton();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
}

}  // namespace
