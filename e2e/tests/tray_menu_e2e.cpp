// The tray menu end to end: opened by a real right click on the icon in Wine's taskbar, its
// items chosen with the real pointer and either button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "fisher_fixture.h"

namespace {

using namespace std::chrono_literals;
using e2e::Button;
using e2e::FisherSession;
using e2e::TrayPicture;

// The menu's items, top to bottom; kStopAfter opens the stop timer's choices.
enum Item { kStart = 0, kRestore = 1, kStopAfter = 2, kExit = 3, kItemCount = 4 };
constexpr int kStopAfterChoices = 5;
constexpr int kNeverStop = 4;  // "не останавливать", checked at start-up

class TrayMenuTest : public e2e::FisherTest {
 protected:
  void StartMinimised(FisherSession::Game game = FisherSession::Game::kNone) {
    Start(game);
    ASSERT_TRUE(session_->ClickMinimiseZone());
    e2e::ParkPointer();
    ASSERT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 3s)) << e2e::ReadTrayPicture();
  }
  // A real right click on the icon; returns the menu window.
  HWND OpenMenu() {
    e2e::Click(e2e::TrayIconCentre().x, e2e::TrayIconCentre().y, Button::Right);
    return e2e::WaitForPopupMenu(3s);
  }
  void Choose(Item item, Button button) {
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    e2e::ChooseMenuItem(menu, item, kItemCount, button);
    ASSERT_TRUE(e2e::WaitForNoPopupMenu(2s));
    e2e::ParkPointer();
  }
};

TEST_F(TrayMenuTest, OpensAtThePointerAboveTheTaskbarAndClosesUnchosenByClickOrEscape) {
  StartMinimised();
  const HWND menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // Opened at the pointer on the icon, the menu is pushed inside the screen, above the
  // taskbar, its right edge at the screen's.
  const RECT r = e2e::WindowRectOf(menu);
  const RECT taskbar = e2e::WindowRectOf(e2e::FindTopWindow(L"Shell_TrayWnd", nullptr));
  EXPECT_EQ(r.right, ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, taskbar.top);
  EXPECT_GT(r.bottom - r.top, 4 * 12) << "four text items";

  // A click elsewhere closes it and runs nothing.
  e2e::Click(600, 650, Button::Left);
  EXPECT_TRUE(e2e::WaitForNoPopupMenu(2s));
  e2e::ParkPointer();

  // The keyboard reaches it too: under Wine only because the program made its hidden window
  // the foreground window before opening the menu.
  ASSERT_NE(OpenMenu(), nullptr);
  e2e::TapKey(VK_ESCAPE);
  EXPECT_TRUE(e2e::WaitForNoPopupMenu(2s));
  e2e::ParkPointer();
  e2e::PumpFor(300ms);
  EXPECT_FALSE(::IsWindowVisible(main_));
  EXPECT_EQ(e2e::ReadTrayPicture(), TrayPicture::kIdle);
  EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
}

TEST_F(TrayMenuTest, RestoreShowsTheWindowAndRemovesTheIcon) {
  StartMinimised();
  // Chosen with the right button, which the menu accepts as well.
  Choose(kRestore, Button::Right);
  EXPECT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 3s)) << e2e::ReadTrayPicture();
  // Unlike the double click, the item activates neither the main window nor the application
  // window. (Opening the menu made the hidden main window the foreground window, so the focus
  // it had then is still its own; a start of a second copy shows the item's steps without the
  // menu.)
  e2e::PumpFor(300ms);
  const HWND application =
      e2e::FindProcessWindow(session_->Program().Id(), L"TApplication", nullptr);
  ASSERT_NE(application, nullptr);
  EXPECT_FALSE(e2e::IsForeground(application));
  EXPECT_TRUE(session_->Program().Running());
  EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
}

TEST_F(TrayMenuTest, StartTogglesARunAndTheWindowStaysHidden) {
  StartMinimised(FisherSession::Game::kPresent);
  Choose(kStart, Button::Left);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 10s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kActive, 2s)) << e2e::ReadTrayPicture();

  // The same item ends the run it started.
  Choose(kStart, Button::Left);
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kIdle, 2s)) << e2e::ReadTrayPicture();
  EXPECT_FALSE(::IsWindowVisible(main_));
}

TEST_F(TrayMenuTest, ExitEndsTheProgramAndLeavesNoIcon) {
  StartMinimised();
  Choose(kExit, Button::Left);
  ASSERT_TRUE(session_->Program().Wait(5s));
  EXPECT_EQ(session_->Program().ExitCode(), 0u);
  EXPECT_TRUE(e2e::WaitForTrayPicture(TrayPicture::kAbsent, 2s)) << e2e::ReadTrayPicture();
}

// The submenu a click on kStopAfter opened: a second visible menu window.
HWND WaitForSubmenu(HWND menu) {
  HWND submenu = nullptr;
  e2e::WaitFor(
      [&] {
        for (HWND w = ::FindWindowW(L"#32768", nullptr); w != nullptr;
             w = ::FindWindowExW(nullptr, w, L"#32768", nullptr)) {
          if (w != menu && ::IsWindowVisible(w))
            submenu = w;
        }
        return submenu != nullptr;
      },
      3s);
  return submenu;
}

// The choices whose check column shows a mark (the radio bullet, dark on the menu's light
// face), by index, in a menu of `count` items of equal height.
std::vector<int> MarkedChoices(HWND submenu, int count) {
  const RECT r = e2e::WindowRectOf(submenu);
  const int height = r.bottom - r.top;
  std::vector<int> marked;
  for (int i = 0; i < count; ++i) {
    int dark = 0;
    // The middle half of the item's band, in the column left of the captions.
    for (int y = r.top + height * (4 * i + 1) / (4 * count);
         y < r.top + height * (4 * i + 3) / (4 * count); ++y) {
      for (int x = r.left + 3; x < r.left + 17; ++x) {
        const COLORREF c = e2e::ScreenPixel(x, y);
        dark += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96 ? 1 : 0;
      }
    }
    if (dark > 0)
      marked.push_back(i);
  }
  return marked;
}

TEST_F(TrayMenuTest, StopAfterOffersFiveChoicesWithOneCheckedAndKeepsTheOneChosen) {
  StartMinimised();
  struct Step {
    int checked;  // before the choice
    int choose;
  };
  // Start-up's "не останавливать", then "15 минут", kept the next time the menu opens.
  for (const Step step : {Step{kNeverStop, 0}, Step{0, kNeverStop}}) {
    SCOPED_TRACE(step.checked);
    const HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // A click on the item opens its submenu and closes nothing.
    e2e::ChooseMenuItem(menu, kStopAfter, kItemCount);
    const HWND submenu = WaitForSubmenu(menu);
    ASSERT_NE(submenu, nullptr);
    e2e::ParkPointer();
    e2e::PumpFor(300ms);
    // Items of one height in the same frame: five here against the menu's four.
    const RECT m = e2e::WindowRectOf(menu);
    const RECT c = e2e::WindowRectOf(submenu);
    const int item = (c.bottom - c.top) - (m.bottom - m.top);
    const int frames = (m.bottom - m.top) - kItemCount * item;
    EXPECT_GT(item, 10);
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(MarkedChoices(submenu, kStopAfterChoices), std::vector<int>{step.checked});

    e2e::ChooseMenuItem(submenu, step.choose, kStopAfterChoices);
    ASSERT_TRUE(e2e::WaitForNoPopupMenu(2s));
    e2e::ParkPointer();
    EXPECT_FALSE(::IsWindowVisible(main_));
    EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
    EXPECT_TRUE(session_->Program().Running());
  }
}

}  // namespace
