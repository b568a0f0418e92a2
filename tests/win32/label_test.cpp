// The status line's label on a real form of this process under Wine: it grows with a longer
// text at once and shrinks for a shorter one once the texts settle, a new text leaves the form
// nothing to repaint, and it paints the form's colour under its text itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "shell/toolkit/form.h"
#include "shell/toolkit/text_controls.h"

namespace {

constexpr COLORREF kFormColor = RGB(20, 40, 160);
constexpr wchar_t kShort[] = L"Ловля...";
constexpr wchar_t kLong[] = L"Поиск GUI: 100%...";

class LabelForm final : public toolkit::Form {
 public:
  bool Create() {
    return CreateForm(FormStyle{L"QfLabelTestForm", L"", SIZE{200, 40}, kFormColor});
  }
  toolkit::Label label;

 protected:
  bool OnCreate() override {
    SetDoubleBuffered(true);
    font_ = toolkit::CreateBoldFont(L"Tahoma", 9);
    if (!label.Create(hwnd(), POINT{8, 10}, kShort, font_.get()) ||
        !label.SetColors(RGB(255, 255, 255), std::nullopt)) {
      return false;
    }
    AddChild(label);
    return true;
  }

 private:
  win32util::Font font_;
};

void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Pumps until done() holds or the timeout passes.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int Width(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return r.right;
}

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(form_.Create());
    ::SetWindowPos(form_.hwnd(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::UpdateWindow(form_.hwnd());
    Pump();
  }
  void TearDown() override { ::DestroyWindow(form_.hwnd()); }

  LabelForm form_;
};

TEST_F(LabelTest, GrowsWithALongerTextAtOnceAndShrinksOnceTheTextsSettle) {
  const HWND label = form_.label.hwnd();
  const int shortWidth = Width(label);
  form_.label.SetText(kLong);
  const int longWidth = Width(label);
  EXPECT_GT(longWidth, shortWidth + 30);
  // A stream of shorter texts keeps the width while it comes.
  for (int i = 0; i < 5; ++i) {
    form_.label.SetText(kShort);
    EXPECT_EQ(Width(label), longWidth);
    Pump();
  }
  EXPECT_TRUE(PumpUntil([&] { return Width(label) == shortWidth; }))
      << Width(label) << " against " << shortWidth;
}

TEST_F(LabelTest, ANewTextLeavesTheFormNothingToRepaintAndShowsTheFormUnderIt) {
  ASSERT_FALSE(::GetUpdateRect(form_.hwnd(), nullptr, FALSE));
  for (const wchar_t* text : {kLong, kShort}) {
    form_.label.SetText(text);
    EXPECT_FALSE(::GetUpdateRect(form_.hwnd(), nullptr, FALSE));
  }
  EXPECT_TRUE(PumpUntil([&] { return !::GetUpdateRect(form_.label.hwnd(), nullptr, FALSE); }));
  // What the screen shows of the label: the form's colour around white ink, nothing else.
  RECT shown{};
  ::GetWindowRect(form_.label.hwnd(), &shown);
  const HDC screen = ::GetDC(nullptr);
  int ink = 0;
  int background = 0;
  int other = 0;
  for (int y = shown.top; y < shown.bottom; ++y) {
    for (int x = shown.left; x < shown.right; ++x) {
      const COLORREF c = ::GetPixel(screen, x, y);
      if (c == kFormColor) {
        ++background;
        continue;
      }
      // White ink, or the form's colour blended toward it at the glyphs' edges.
      const double t = (GetRValue(c) - 20) / 235.0;
      const bool blend = t > 0 && std::abs(GetGValue(c) - (40 + t * 215)) < 16 &&
                         std::abs(GetBValue(c) - (160 + t * 95)) < 16;
      ink += blend && t > 0.5;
      other += !blend;
    }
  }
  ::ReleaseDC(nullptr, screen);
  EXPECT_GT(ink, 20);
  EXPECT_GT(background, ink);
  EXPECT_EQ(other, 0);
}

}  // namespace
