// A real left click on the tray icon during a run, end to end: it is decided when it is made,
// so a run that ends by itself within the double-click time (here by Escape) leaves the click
// nothing to do, and no new search starts; a click on a run still on stops it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "driver/driver.h"
#include "fisher_fixture.h"
#include "run_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;

// A double-click time of the test's choice for the programs started meanwhile, which read it
// when they first ask; the old one comes back at the end.
class DoubleClickTime {
 public:
  explicit DoubleClickTime(UINT ms) : old_(::GetDoubleClickTime()) {
    ::SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, ms, nullptr, 0);
  }
  ~DoubleClickTime() { ::SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, old_, nullptr, 0); }
  DoubleClickTime(const DoubleClickTime&) = delete;
  DoubleClickTime& operator=(const DoubleClickTime&) = delete;

 private:
  const UINT old_;
};

class TrayClickTest : public e2e::RunFixture {};

TEST_F(TrayClickTest, AClickDuringARunThatEndsWithinTheDoubleClickTimeStartsNothing) {
  // Long enough for the worker's Escape test (at most 700 ms apart) to come first.
  const DoubleClickTime longer(2000);
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape within the double-click time" : "the run still on");
    Start(FisherSession::Game::kPresent);
    ASSERT_EQ(::GetDoubleClickTime(), 2000u);
    ASSERT_TRUE(session_->ClickMinimiseZone());
    ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) == FALSE; }, 3s));
    StartRun();
    ASSERT_TRUE(e2e::WaitForTrayPicture(e2e::TrayPicture::kActive, 3s));
    const POINT icon = e2e::TrayIconCentre();
    e2e::Click(icon.x, icon.y);
    if (!escape) {
      // The click waits out the program's double-click time, the test's.
      e2e::PumpFor(1s);
      EXPECT_EQ(e2e::StatusText(main_), status::kFishing);
    } else {
      const e2e::EscapeHold hold;
      EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 1500ms)) << e2e::StatusText(main_);
    }
    // Past the click's time and a start's first statuses: the run stopped, none began.
    e2e::PumpFor(3s);
    EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
    EXPECT_EQ(e2e::ReadTrayPicture(), e2e::TrayPicture::kIdle);
    session_.reset();
  }
}

// A press on the icon released on the game leaves nothing behind: the lone release that Wine
// later reports to the icon (as after the tray menu, by the pointer's place then) with the
// pointer still on the game is no click, and the run goes on.
TEST_F(TrayClickTest, APressReleasedOffTheIconLeavesNothingForALaterLoneRelease) {
  Start(FisherSession::Game::kPresent);
  ASSERT_TRUE(session_->ClickMinimiseZone());
  ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) == FALSE; }, 3s));
  StartRun();
  e2e::PressButtonAt(e2e::TrayIconCentre(), e2e::Button::Left);
  const POINT onGame = PointerOnGame();
  e2e::ReleaseButtonAt(onGame, e2e::Button::Left);
  e2e::PumpFor(300ms);
  e2e::PostTrayCallback(main_, WM_LBUTTONUP);
  // Past a click's wait and a stop's 1.5 s.
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kFishing, 3s, &other)) << "then: " << other;
  EXPECT_EQ(e2e::ReadTrayPicture(), e2e::TrayPicture::kActive);
}

}  // namespace
