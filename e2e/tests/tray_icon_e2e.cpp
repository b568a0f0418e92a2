// The tray icon end to end: the real quillfen_fisher.exe under Wine, its icon read from the
// taskbar's pixels, callbacks made with the real pointer or posted as the shell posts them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "driver/driver.h"
#include "fisher_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;
using e2e::TrayPicture;

class TrayIconTest : public e2e::FisherTest {
 protected:
  void MinimiseExpecting(TrayPicture picture) {
    ASSERT_TRUE(session_->ClickMinimiseZone());
    e2e::ParkPointer();
    ASSERT_TRUE(e2e::WaitForTrayPicture(picture, 3s)) << e2e::ReadTrayPicture();
  }
};

TEST_F(TrayIconTest, MinimiseZoneHidesTheWindowOnReleaseOfAnyButton) {
  Start();
  ASSERT_EQ(e2e::ReadTrayPicture(), TrayPicture::kAbsent);
  using e2e::Button;
  for (const Button button : {Button::Left, Button::Right, Button::Middle}) {
    SCOPED_TRACE("button " + std::to_string(static_cast<int>(button)));
    ASSERT_TRUE(session_->ClickMinimiseZone(button));
    e2e::ParkPointer();
    EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
    EXPECT_TRUE(session_->Program().Running());

    e2e::PostTrayCallback(main_, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
    EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 3s)) << e2e::ReadTrayPicture();
  }
}

TEST_F(TrayIconTest, RealDoubleClickOnlyRestoresTheWindowInFrontAndFocused) {
  Start(FisherSession::Game::kPresent);
  MinimiseExpecting(TrayPicture::kIdle);

  // Wine sends down, up, double click, up: the first release's click waits out the
  // double-click time, which the double click ends, so no search begins.
  e2e::DoubleClick(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y);
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 3s)) << e2e::ReadTrayPicture();
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(main_); }, 2s));
  EXPECT_TRUE(e2e::HasFocus(main_));
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kStopped,
                                  std::chrono::milliseconds(::GetDoubleClickTime()) + 1s, &other))
      << "then: " << other;
}

TEST_F(TrayIconTest, RealClickStartsARunOnceTheDoubleClickTimeHasPassed) {
  Start(FisherSession::Game::kPresent);
  MinimiseExpecting(TrayPicture::kIdle);
  const auto clicked = std::chrono::steady_clock::now();
  e2e::Click(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y);
  ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  // Less 100 ms for the two processes' clocks and the taskbar's repaint.
  EXPECT_GE(std::chrono::steady_clock::now() - clicked,
            std::chrono::milliseconds(::GetDoubleClickTime()) - 100ms);
  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 10s)) << e2e::StatusText(main_);
  EXPECT_FALSE(::IsWindowVisible(main_));
}

TEST_F(TrayIconTest, LeftClicksStartAndEndARun) {
  Start(FisherSession::Game::kPresent);
  MinimiseExpecting(TrayPicture::kIdle);

  e2e::PostTrayClick(main_);
  // The active picture is set before the command runs, well ahead of the run's start.
  ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  EXPECT_NE(e2e::StatusText(main_), status::kFishing);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 10s)) << e2e::StatusText(main_);
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kActive);
  EXPECT_FALSE(::IsWindowVisible(main_));

  // Ending takes the command's 1.5 s wait; the picture stays active until it reports idle.
  e2e::PostTrayClick(main_);
  e2e::PumpFor(700ms);
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kActive);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 2s)) << e2e::ReadTrayPicture();
  EXPECT_FALSE(::IsWindowVisible(main_));
}

TEST_F(TrayIconTest, MinimisingDuringARunShowsTheActivePicture) {
  Start(FisherSession::Game::kPresent);
  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 10s)) << e2e::StatusText(main_);
  MinimiseExpecting(TrayPicture::kActive);
}

TEST_F(TrayIconTest, LeftClickWithoutAGameWindowEndsIdle) {
  Start();
  MinimiseExpecting(TrayPicture::kIdle);
  e2e::PostTrayClick(main_);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kNoGameWindow, 3s)) << e2e::StatusText(main_);
  // The active picture and the idle one are handed over within microseconds of each other;
  // the taskbar repaints once, idle.
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 2s)) << e2e::ReadTrayPicture();
  EXPECT_FALSE(::IsWindowVisible(main_));
}

TEST_F(TrayIconTest, LeftClickWhoseSearchFailsGoesActiveThenIdle) {
  Start(FisherSession::Game::kPresent);
  session_->GameWindow()->ShowSignature(false);
  MinimiseExpecting(TrayPicture::kIdle);

  e2e::PostTrayClick(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 3s)) << e2e::ReadTrayPicture();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kGuiNotFound, 20s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 2s)) << e2e::ReadTrayPicture();
}

TEST_F(TrayIconTest, OtherCallbacksChangeNothing) {
  Start();
  MinimiseExpecting(TrayPicture::kIdle);
  for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                             WM_MBUTTONDOWN, WM_MBUTTONUP, WM_CONTEXTMENU}) {
    e2e::PostTrayCallback(main_, message);
  }
  e2e::PumpFor(500ms);
  EXPECT_EQ(e2e::WaitForPopupMenu(0ms), nullptr);
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kIdle);
  EXPECT_FALSE(::IsWindowVisible(main_));
  EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
}

TEST_F(TrayIconTest, TaskbarCreatedAddsTheIconAgainOnlyWhileItIsShown) {
  Start();
  // With the window shown there is no icon to bring back.
  e2e::BroadcastTaskbarCreated(session_->Program().Id());
  e2e::PumpFor(500ms);
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kAbsent);

  MinimiseExpecting(TrayPicture::kIdle);
  e2e::DropTrayIcon(main_);
  ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 2s)) << e2e::ReadTrayPicture();
  e2e::BroadcastTaskbarCreated(session_->Program().Id());
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
}

TEST_F(TrayIconTest, ProgramEndingWhileTheIconShowsLeavesNoIcon) {
  Start();
  MinimiseExpecting(TrayPicture::kIdle);
  // A close request (as the task list's "end task" makes it) ends the program.
  e2e::Post(main_, WM_CLOSE);
  ASSERT_TRUE(session_->Program().Wait(5s));
  EXPECT_EQ(session_->Program().ExitCode(), 0u);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 2s)) << e2e::ReadTrayPicture();
}

}  // namespace
