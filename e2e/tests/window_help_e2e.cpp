// The help window end to end: shown from the main window's help zone, its place, its text,
// its drag and its close glyph, with the real pointer under Wine on 1920 x 1080.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "fisher_fixture.h"
#include "shell/branding.h"

namespace {

using namespace std::chrono_literals;
using e2e::FisherSession;

const std::wstring kHelpText =
    L"Запуск программы:\r\n"
    L"\tТема рабочего стола Windows, должна быть - Классическая.\r\n"
    L"\tВы должны находиться в море.\r\n"
    L"\tНаживка должна быть выбрана.\r\n"
    L"\tНажать кнопку рыбалки.\r\n"
    L"\t*Игра должна быть в оконном режиме!\r\n"
    L"\r\n"
    L"Остановка программы:\r\n"
    L"\tУдерживайте клавишу ESCAPE\r\n"
    L"\r\n"
    L"Наш сайт:\r\n"
    L"\thttps://quillfen.example\r\n"
    L"\r\n"
    L"Skype:\r\n"
    L"\tquillfen.fisher\r\n"
    L"\r\n"
    L"Страница программы:\r\n"
    L"\thttps://quillfen.example/fisher\r\n";

class HelpWindowTest : public e2e::FisherTest {
 protected:
  void SetUp() override {
    Start();
    // The message loop shows the main window once both windows are complete.
    ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(main_) != FALSE; }, 5s));
    help_ = e2e::FindHelpWindow(session_->Program().Id(), 5s);
    ASSERT_NE(help_, nullptr);
  }
  // Clicks the help zone; the handler shows the window, then sleeps a second on the UI
  // thread before it asks the shell to open the program's page. Input made before the
  // handler returns would reach the windows late, so this waits for its return: through the
  // sleep (the handler's own pump before it may answer a message) until the window answers.
  void ClickHelpZone() {
    const POINT at = e2e::ClientPoint(main_, 153, 14);
    e2e::Click(at.x, at.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(help_) != FALSE; }, 3s));
    ASSERT_TRUE(e2e::WaitOutBusySpell(main_, 1500ms, 10s));
  }
  void ClickCloseGlyph() {
    const POINT at = e2e::ClientPoint(help_, 415, 10);
    e2e::Click(at.x, at.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return ::IsWindowVisible(help_) == FALSE; }, 3s));
  }

  HWND help_ = nullptr;
};

TEST_F(HelpWindowTest, HiddenAtStartWithItsEighteenLines) {
  EXPECT_FALSE(::IsWindowVisible(help_));
  EXPECT_EQ(::GetWindow(help_, GW_OWNER), main_);
  EXPECT_EQ(e2e::WindowText(e2e::HelpMemo(help_)), kHelpText);
}

TEST_F(HelpWindowTest, FirstShowingCentresItOnTheDesktop) {
  const RECT mainBefore = e2e::WindowRectOf(main_);
  ClickHelpZone();
  const RECT r = e2e::WindowRectOf(help_);
  EXPECT_EQ(r.left, 743);
  EXPECT_EQ(r.top, 349);
  EXPECT_EQ(r.right - r.left, 434);
  EXPECT_EQ(r.bottom - r.top, 382);
  EXPECT_NE(::GetWindowLongW(help_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // The press on the help zone did not drag the main window, and the program still runs
  // after the shell was asked to open the page.
  EXPECT_EQ(e2e::WindowRectOf(main_).left, mainBefore.left);
  EXPECT_TRUE(session_->Program().Running());

  const RECT memo = e2e::WindowRectOf(e2e::HelpMemo(help_));
  EXPECT_EQ(memo.left - r.left, 0);
  EXPECT_EQ(memo.top - r.top, 24);
  EXPECT_EQ(memo.right - memo.left, 434);
  EXPECT_EQ(memo.bottom - memo.top, 358);
}

TEST_F(HelpWindowTest, ShowingAgainKeepsOneWindowAndTheSameText) {
  ClickHelpZone();
  ClickHelpZone();
  EXPECT_EQ(e2e::CountTopWindows(L"TfHelper", session_->Program().Id()), 1);
  ClickCloseGlyph();
  ClickHelpZone();
  EXPECT_EQ(e2e::CountTopWindows(L"TfHelper", session_->Program().Id()), 1);
  EXPECT_EQ(e2e::WindowText(e2e::HelpMemo(help_)), kHelpText);
}

TEST_F(HelpWindowTest, DoubleClickOnTheHelpZoneOpensThePageOnce) {
  const e2e::PageOpenRecorder pages;
  const POINT at = e2e::ClientPoint(main_, 153, 14);
  e2e::DoubleClick(at.x, at.y);
  ASSERT_TRUE(e2e::WaitFor([&] { return !pages.Opened().empty(); }, 15s));
  ASSERT_TRUE(e2e::WaitUntilResponsive(main_, 10s));
  // A second run of the handler would open the page again a second later.
  e2e::PumpFor(3s);
  ASSERT_TRUE(e2e::WaitUntilResponsive(main_, 10s));
  EXPECT_EQ(pages.Opened(), std::vector<std::wstring>{branding::kProgramPage});
  EXPECT_TRUE(::IsWindowVisible(help_));
  EXPECT_EQ(e2e::CountTopWindows(L"TfHelper", session_->Program().Id()), 1);
}

TEST_F(HelpWindowTest, KeepsTheDraggedPlaceAfterHidingAndShowingAgain) {
  ClickHelpZone();
  // The caption strip, then the title picture that covers its left end.
  e2e::Drag(e2e::ClientPoint(help_, 250, 10), -400, -200);
  ASSERT_TRUE(e2e::WaitForWindowAt(help_, 743 - 400, 349 - 200, 2s))
      << e2e::WindowRectOf(help_).left << "," << e2e::WindowRectOf(help_).top;
  e2e::Drag(e2e::ClientPoint(help_, 50, 10), 100, 50);
  ASSERT_TRUE(e2e::WaitForWindowAt(help_, 743 - 300, 349 - 150, 2s))
      << e2e::WindowRectOf(help_).left << "," << e2e::WindowRectOf(help_).top;

  ClickCloseGlyph();
  ClickHelpZone();
  const RECT r = e2e::WindowRectOf(help_);
  EXPECT_EQ(r.left, 743 - 300);
  EXPECT_EQ(r.top, 349 - 150);

  // The right button moves it too.
  e2e::Drag(e2e::ClientPoint(help_, 250, 10), 200, 100, e2e::Button::Right);
  EXPECT_TRUE(e2e::WaitForWindowAt(help_, 743 - 100, 349 - 50, 2s))
      << e2e::WindowRectOf(help_).left << "," << e2e::WindowRectOf(help_).top;
  e2e::EndMoveLoop();
}

}  // namespace
