// The main window end to end: the real quillfen_fisher.exe under Wine on a 1920 x 1080
// desktop with the taskbar at the bottom, driven with the real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "driver/driver.h"
#include "engine/run_timing.h"
#include "fisher_fixture.h"
#include "quillfen_version.h"
#include "resources/resource_ids.h"
#include "shell/shell_constants.h"
#include "tests/support/pass_times.h"
#include "win32util/handles.h"
#include "win32util/program_path.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;

class MainWindowTest : public e2e::FisherTest {
 protected:
  // Clicks the help zone and returns the help window once it is shown (null if it is not).
  HWND ShowHelpWindow() {
    const HWND help = e2e::FindHelpWindow(session_->Program().Id(), 5s);
    if (help == nullptr)
      return nullptr;
    const POINT helpZone = e2e::ClientPoint(main_, 153, 14);
    e2e::Click(helpZone.x, helpZone.y);
    return e2e::WaitFor([&] { return ::IsWindowVisible(help) != FALSE; }, 3s) ? help : nullptr;
  }
};

TEST_F(MainWindowTest, SitsAboveTheTaskbarInTheBottomRightCorner) {
  // scripts/winedesk shows the taskbar before the suite and keeps it; a desktop begun anew by
  // a program would show it only a while after its first window.
  const HWND taskbar = e2e::FindTopWindow(L"Shell_TrayWnd", nullptr, 10s);
  ASSERT_NE(taskbar, nullptr);
  const RECT bar = e2e::WindowRectOf(taskbar);
  // 20 pixels tall at 96 dpi, taller at higher settings.
  ASSERT_EQ(bar.bottom, 1080) << "the test expects Wine's taskbar along the bottom";
  ASSERT_EQ(bar.left, 0);

  Start();
  const RECT r = e2e::WindowRectOf(main_);
  EXPECT_EQ(r.left, 1920 - 200);
  EXPECT_EQ(r.top, bar.top - 100);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  // Borderless: the client area is the whole window.
  const RECT client = e2e::ClientRectOnScreen(main_);
  EXPECT_EQ(client.left, r.left);
  EXPECT_EQ(client.bottom, r.bottom);
  EXPECT_NE(::GetWindowLongW(main_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(e2e::WindowText(main_), L"Quillfen Fisher v." QF_VERSION_TEXT);
}

TEST(MainWindowPlacementTest, SitsInTheBottomRightCornerOnADesktopWithoutTaskbar) {
  e2e::Process desktop = e2e::StartOnBareDesktop(L"quillfen_fisher.exe", L"qf_bare");
  const HWND main = e2e::FindDesktopWindow(L"qf_bare", L"TfMain", 10s);
  ASSERT_NE(main, nullptr);
  // Wine still makes a hidden notification window of the taskbar's class there, with an
  // all-zero rectangle: the same as no taskbar at all.
  if (const HWND tray = e2e::FindDesktopWindow(L"qf_bare", L"Shell_TrayWnd", 0ms)) {
    const RECT bar = e2e::WindowRectOf(tray);
    EXPECT_EQ(bar.right - bar.left, 0);
  }
  // Found as soon as it exists, so its place is awaited: it takes it while it is created.
  EXPECT_TRUE(e2e::WaitForWindowAt(main, 1920 - 200, 1080 - 100, 5s))
      << e2e::WindowRectOf(main).left << "," << e2e::WindowRectOf(main).top;

  // A close request ends the program, and with its last window the desktop goes, so that
  // it no longer covers the shared one for the tests after this.
  e2e::Post(main, WM_CLOSE);
  EXPECT_TRUE(desktop.Wait(10s));
}

TEST_F(MainWindowTest, OnlyTheMainWindowOwnsATaskbarButton) {
  Start();
  EXPECT_NE(::GetWindowLongW(main_, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  const HWND application =
      e2e::FindProcessWindow(session_->Program().Id(), L"TApplication", nullptr);
  ASSERT_NE(application, nullptr);
  EXPECT_FALSE(::IsWindowVisible(application));
  EXPECT_EQ(e2e::WindowText(application), L"");
  EXPECT_NE(::GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  const RECT r = e2e::WindowRectOf(application);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
}

TEST_F(MainWindowTest, StatusLineStartsStoppedAndFitsItsText) {
  Start();
  const HWND label = e2e::FindChild(main_, L"Static");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(e2e::WindowText(label), status::kStopped);
  const RECT r = e2e::WindowRectOf(label);
  const POINT origin = e2e::ClientPoint(main_, 0, 0);
  EXPECT_EQ(r.left - origin.x, 8);
  EXPECT_EQ(r.top - origin.y, 80);
  EXPECT_EQ(r.bottom - r.top, 11);
  // Wine inks 9-pixel Tahoma a little wider than Windows (118): the label must hold it all.
  EXPECT_GE(r.right - r.left, 110);
  EXPECT_LE(r.right - r.left, 130);
}

int Brightness(COLORREF colour) {
  return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
}

// The colour of the fishing button's own picture `id` at a client point of the main window
// (the button lies at client (9, 26)), read from the program's resources.
COLORREF ButtonPictureAt(int id, int clientX, int clientY) {
  const win32util::Module exe(
      ::LoadLibraryExW(win32util::BesideThisProgram(L"quillfen_fisher.exe").c_str(), nullptr,
                       LOAD_LIBRARY_AS_DATAFILE));
  const win32util::Bitmap picture(static_cast<HBITMAP>(
      ::LoadImageW(exe.get(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  const win32util::MemoryDc dc(nullptr);
  const win32util::Selection use(dc.get(), picture.get());
  return picture ? ::GetPixel(dc.get(), clientX - 9, clientY - 26) : CLR_INVALID;
}

TEST_F(MainWindowTest, FishingButtonFillsItsFishWhileThePointerIsOverIt) {
  Start();
  // Inside the fish's outline, left of the pointer so that the arrow does not cover it. The
  // pointer may have been over it before: the window shows its idle picture once the
  // pointer's leave has reached it.
  const POINT fish = e2e::ClientPoint(main_, 80, 50);
  const COLORREF idle = ButtonPictureAt(IDB_BUTTON, 80, 50);
  ASSERT_NE(idle, CLR_INVALID);
  e2e::ParkPointer();
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ScreenPixel(fish.x, fish.y) == idle; }, 2s))
      << std::hex << e2e::ScreenPixel(fish.x, fish.y) << " against " << idle;

  const POINT over = e2e::ClientPoint(main_, 99, 50);
  e2e::MovePointer(over.x, over.y);
  EXPECT_TRUE(e2e::WaitFor(
      [&] { return Brightness(e2e::ScreenPixel(fish.x, fish.y)) < Brightness(idle) - 30; }, 2s))
      << std::hex << e2e::ScreenPixel(fish.x, fish.y) << " against " << idle;

  e2e::ParkPointer();
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ScreenPixel(fish.x, fish.y) == idle; }, 2s));
}

TEST_F(MainWindowTest, ButtonStartsARunTheGameSeesAndASecondClickStopsIt) {
  Start(FisherSession::Game::kPresent);
  e2e::Simulator& game = *session_->GameWindow();
  // No bait: every pass of the worker taps the key 1 into the game window.
  game.SetProbe(gamesim::Probe::Key1, gamesim::kNoBait);
  const std::size_t before = game.EventCount();

  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  EXPECT_TRUE(
      game.WaitForEvent([](const e2e::SimEvent& e) { return e.IsKeyDown('1'); }, before, 5s));

  session_->ClickFishingButton();
  const auto clicked = std::chrono::steady_clock::now();
  // The command reports the stop only after its stop wait (1.5 s; the unit tests pin it to
  // the millisecond), less 100 ms for the two processes' clocks.
  constexpr std::chrono::milliseconds kStopWait(timing::kStopWaitMs);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 10s)) << e2e::StatusText(main_);
  EXPECT_GE(std::chrono::steady_clock::now() - clicked, kStopWait - 100ms);

  // The worker ended within the stop wait, its passes being 0.6 s: the game gets no more
  // taps. One still running would tap within a pass; the wait is two and a half.
  const std::size_t settled = game.EventCount();
  e2e::PumpFor(std::chrono::milliseconds(5 * sim::kTapPassMs / 2));
  for (const e2e::SimEvent& e : game.InputEvents(settled))
    EXPECT_FALSE(e.IsKeyDown('1'));
}

bool IsKey1Down(const e2e::SimEvent& e) {
  return e.IsKeyDown('1');
}

// The second press of the double click lands while the start searches: the game keeps the
// foreground the start gave it, and the run plays at once.
TEST_F(MainWindowTest, DoubleClickOnTheFishStartsOneRunThatAnswersTheGameAtOnce) {
  Start(FisherSession::Game::kPresent);
  e2e::Simulator& game = *session_->GameWindow();
  game.SetProbe(gamesim::Probe::Key1, gamesim::kNoBait);
  const std::size_t before = game.EventCount();
  const POINT fish = e2e::ClientPoint(main_, 99, 50);
  e2e::DoubleClick(fish.x, fish.y);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  EXPECT_TRUE(game.WaitForEvent(IsKey1Down, before, 2s));
  EXPECT_TRUE(e2e::IsForeground(game.Window()));
  std::wstring other;
  EXPECT_TRUE(e2e::StatusStaysFor(main_, status::kFishing, 3s, &other)) << "then: " << other;
}

// Clicks on the window during a run that start nothing (the status strip, a double click
// there, the title bar's drag) leave the game in front, and the run plays on.
TEST_F(MainWindowTest, ClicksOnTheWindowDuringARunLeaveTheGameInFront) {
  Start(FisherSession::Game::kPresent);
  e2e::Simulator& game = *session_->GameWindow();
  game.SetProbe(gamesim::Probe::Key1, gamesim::kNoBait);
  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsForeground(game.Window()); }, 3s));

  const POINT strip = e2e::ClientPoint(main_, 160, 88);
  const struct {
    const char* name;
    std::function<void()> click;
  } cases[] = {
      {"status strip", [&] { e2e::Click(strip.x, strip.y); }},
      {"status line",
       [&] {
         const POINT line = e2e::ClientPoint(main_, 20, 85);
         e2e::Click(line.x, line.y);
       }},
      {"double click on the strip", [&] { e2e::DoubleClick(strip.x, strip.y); }},
      {"right click on the fish",
       [&] {
         const POINT fish = e2e::ClientPoint(main_, 99, 50);
         e2e::Click(fish.x, fish.y, e2e::Button::Right);
       }},
      {"title bar drag", [&] { e2e::Drag(e2e::ClientPoint(main_, 60, 12), -300, -200); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.click();
    e2e::ParkPointer();
    e2e::PumpFor(300ms);
    EXPECT_TRUE(e2e::IsForeground(game.Window()));
    const std::size_t from = game.EventCount();
    EXPECT_TRUE(game.WaitForEvent(IsKey1Down, from, 2s));
  }
  // The user's clicks pause the run for a second of quiet, then it plays on by itself.
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 3s)) << e2e::StatusText(main_);
}

// Whether the X server shows the window at its place as the window itself drew it. Under
// Wine a read through the window's DC comes from X as well and is blank where the window is
// covered, so the picture must also show the windows' own background colour, which the game
// never draws.
void ExpectShownAsDrawn(HWND window) {
  const e2e::Picture own = e2e::WindowPicture(window);
  const e2e::Picture shown = e2e::XRootPicture(e2e::ClientRectOnScreen(window));
  ASSERT_FALSE(shown.pixels.empty()) << "no picture of the X root window";
  EXPECT_GE(e2e::Agreement(own, shown), 0.99);
  const auto background = std::count(shown.pixels.begin(), shown.pixels.end(), kWindowColor);
  EXPECT_GE(background * 400, static_cast<std::ptrdiff_t>(shown.pixels.size()));
}

TEST_F(MainWindowTest, ItAndTheHelpWindowStayInSightAboveTheGameDuringARun) {
  Start(FisherSession::Game::kPresent);
  const HWND help = ShowHelpWindow();
  ASSERT_NE(help, nullptr);
  // Through the help handler's sleep, until it has returned.
  ASSERT_TRUE(e2e::WaitOutBusySpell(main_, 1500ms, 10s));

  // The game under both windows, its fishing interface clear of them.
  e2e::Simulator& game = *session_->GameWindow();
  game.PlaceClient(600, 200, 1320, 860);
  game.PlaceSignature(30, 80);
  const RECT client = game.ClientOnScreen();
  for (const HWND window : {main_, help}) {
    RECT overlap{};
    const RECT r = e2e::WindowRectOf(window);
    ASSERT_TRUE(::IntersectRect(&overlap, &r, &client) && ::EqualRect(&overlap, &r))
        << r.left << "," << r.top;
  }

  session_->ClickFishingButton();
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kFishing, 15s)) << e2e::StatusText(main_);
  ASSERT_TRUE(e2e::WaitUntilResponsive(main_, 5s));
  EXPECT_EQ(::GetForegroundWindow(), game.Window());
  {
    SCOPED_TRACE("main window");
    ExpectShownAsDrawn(main_);
  }
  {
    SCOPED_TRACE("help window");
    ExpectShownAsDrawn(help);
  }

  session_->ClickFishingButton();
  EXPECT_TRUE(e2e::WaitForStatus(main_, status::kStopped, 5s)) << e2e::StatusText(main_);
}

// The desktop shrinks from 1920 x 1080 to 1280 x 720: the corner the window sat in lies past
// the new screen, so it goes to its place beside the taskbar there, also while it waits hidden
// in the notification area; back at 1920 x 1080 it goes beside the taskbar again, since the
// user never moved it.
TEST_F(MainWindowTest, ADisplayChangeKeepsTheWindowOnTheScreen) {
  Start();
  const HWND taskbar = e2e::FindTopWindow(L"Shell_TrayWnd", nullptr, 10s);
  ASSERT_NE(taskbar, nullptr);
  const RECT corner = e2e::WindowRectOf(main_);
  ASSERT_EQ(corner.right, 1920);
  for (const bool inTray : {false, true}) {
    SCOPED_TRACE(inTray ? "in the tray" : "shown");
    ::SetWindowPos(main_, nullptr, corner.left, corner.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(e2e::WaitForWindowAt(main_, corner.left, corner.top, 2s));
    if (inTray) {
      ASSERT_TRUE(session_->ClickMinimiseZone());
      ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) == FALSE; }, 3s));
    }
    RECT placed{};
    {
      const e2e::DisplayModeChange smaller(1280, 720);
      ASSERT_EQ(smaller.Result(), DISP_CHANGE_SUCCESSFUL);
      ASSERT_EQ(::GetSystemMetrics(SM_CXVIRTUALSCREEN), 1280);
      ASSERT_TRUE(e2e::WaitFor([&] { return e2e::WindowRectOf(taskbar).bottom == 720; }, 3s));
      const RECT bar = e2e::WindowRectOf(taskbar);
      EXPECT_TRUE(e2e::WaitForWindowAt(main_, 1280 - 200, bar.top - 100, 3s))
          << e2e::WindowRectOf(main_).left << "," << e2e::WindowRectOf(main_).top;
      if (inTray) {
        e2e::PostTrayCallback(main_, WM_LBUTTONDBLCLK);
        ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 3s));
      }
      placed = e2e::WindowRectOf(main_);
      const RECT screen{0, 0, 1280, 720};
      RECT inside{};
      EXPECT_TRUE(::IntersectRect(&inside, &placed, &screen) && ::EqualRect(&inside, &placed));
    }
    ASSERT_EQ(::GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920);
    EXPECT_TRUE(e2e::WaitForWindowAt(main_, corner.left, corner.top, 3s))
        << e2e::WindowRectOf(main_).left << "," << e2e::WindowRectOf(main_).top;
  }
}

// The help window open at its first place (743, 349) and the main window dragged by the user
// to the middle: at 1280 x 720 the help window would reach past the bottom, so it is centred on
// the smaller screen; the dragged main window is wholly on it and stays, also after the return.
TEST_F(MainWindowTest, ADisplayChangeKeepsTheHelpWindowOnTheScreenAndTheDraggedWindowWhereItIs) {
  Start();
  const HWND help = ShowHelpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(e2e::WaitOutBusySpell(main_, 1500ms, 10s));
  ASSERT_TRUE(e2e::WaitForWindowAt(help, 743, 349, 2s));
  const RECT before = e2e::WindowRectOf(main_);
  e2e::Drag(e2e::ClientPoint(main_, 60, 12), 300 - before.left, 200 - before.top);
  e2e::EndMoveLoop();
  ASSERT_TRUE(e2e::WaitForWindowAt(main_, 300, 200, 2s))
      << e2e::WindowRectOf(main_).left << "," << e2e::WindowRectOf(main_).top;
  {
    const e2e::DisplayModeChange smaller(1280, 720);
    ASSERT_EQ(smaller.Result(), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(e2e::WaitForWindowAt(help, (1280 - 434) / 2, (720 - 382) / 2, 3s))
        << e2e::WindowRectOf(help).left << "," << e2e::WindowRectOf(help).top;
    e2e::PumpFor(800ms);
    EXPECT_TRUE(e2e::WaitForWindowAt(main_, 300, 200, 0ms));
  }
  ASSERT_EQ(::GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920);
  e2e::PumpFor(800ms);
  EXPECT_TRUE(e2e::WaitForWindowAt(main_, 300, 200, 0ms))
      << e2e::WindowRectOf(main_).left << "," << e2e::WindowRectOf(main_).top;
  // Wholly on the screen again, the help window stays where the smaller screen put it.
  EXPECT_TRUE(e2e::WaitForWindowAt(help, (1280 - 434) / 2, (720 - 382) / 2, 0ms));
}

TEST_F(MainWindowTest, CaptionDragWithAnyButtonMovesTheWindow) {
  Start();
  for (const e2e::Button button : {e2e::Button::Left, e2e::Button::Right}) {
    SCOPED_TRACE(button == e2e::Button::Left ? "left" : "right");
    const RECT before = e2e::WindowRectOf(main_);
    e2e::Drag(e2e::ClientPoint(main_, 60, 12), -300, -200, button);
    e2e::EndMoveLoop();
    EXPECT_TRUE(e2e::WaitForWindowAt(main_, before.left - 300, before.top - 200, 2s))
        << e2e::WindowRectOf(main_).left << "," << e2e::WindowRectOf(main_).top;
  }
  EXPECT_EQ(e2e::StatusText(main_), status::kStopped);
}

TEST_F(MainWindowTest, CloseZoneEndsTheProgramEvenWhereItOverlapsTheMinimiseZone) {
  Start();
  const RECT before = e2e::WindowRectOf(main_);
  // Column 176 belongs to both zones; the close zone lies above.
  const POINT at = e2e::ClientPoint(main_, 176, 13);
  e2e::Click(at.x, at.y);
  // The press did not start a drag: the window stays where it was for as long as it is there.
  bool moved = false;
  ASSERT_TRUE(e2e::WaitFor(
      [&] {
        RECT now{};
        if (::GetWindowRect(main_, &now) && (now.left != before.left || now.top != before.top))
          moved = true;
        return !session_->Program().Running();
      },
      5s));
  EXPECT_FALSE(moved);
  EXPECT_EQ(session_->Program().ExitCode(), 0u);
  // Nothing went to the tray first.
  EXPECT_EQ(e2e::ReadTrayPicture(), e2e::TrayPicture::kAbsent);
}

TEST_F(MainWindowTest, CloseDuringASearchTakesEffectOnceTheCommandHasReturned) {
  Start(FisherSession::Game::kPresent);
  // Wine quirk: a pointer move made while the program's thread is blocked reaches it only
  // when it next reads its input, so a click made then lands where the pointer was. The
  // pointer therefore rests on the close zone before the search starts, and the search is
  // started by the tray's left click, which runs the same command.
  const POINT close = e2e::ClientPoint(main_, 182, 13);
  e2e::MovePointer(close.x, close.y);
  e2e::PostTrayClick(main_);
  ASSERT_TRUE(e2e::WaitForStatus(main_, status::kSearching, 3s)) << e2e::StatusText(main_);
  // The command now waits 1.6 s without pumping; the click waits in the queue until the
  // search's next pump dispatches it.
  e2e::PressButton(e2e::Button::Left);
  ::Sleep(30);
  e2e::ReleaseButton(e2e::Button::Left);
  // The last status stands only from the command's last pump until the program ends, a few
  // milliseconds (6 to 8 measured here): watch it without pausing, so that a busy machine does not
  // miss it.
  std::wstring last;
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (session_->Program().Running() && std::chrono::steady_clock::now() < deadline) {
    if (std::wstring now = e2e::StatusText(main_); !now.empty())
      last = std::move(now);
  }
  EXPECT_TRUE(session_->Program().Wait(1s));
  EXPECT_EQ(session_->Program().ExitCode(), 0u);
  // The search ran to its end and started the run before the program ended.
  EXPECT_EQ(last, status::kFishing);
}

}  // namespace
