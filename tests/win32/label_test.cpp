// The status line's label on a real form of this process under Wine: it grows with a longer
// text at once and shrinks for a shorter one once the texts settle, a new text leaves the form
// nothing to repaint, it paints the form's colour under its text itself, and a filled label
// (the classic theme's) fills no wider than its text, also before it shrinks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <optional>
#include <vector>

#include "shell/toolkit/form.h"
#include "shell/toolkit/text_controls.h"
#include "win32util/dib_canvas.h"

namespace {

constexpr COLORREF kFormColor = RGB(20, 40, 160);
constexpr COLORREF kFillColor = RGB(30, 30, 30);
constexpr wchar_t kShort[] = L"Ловля...";
constexpr wchar_t kLong[] = L"Поиск GUI: 100%...";

class LabelForm final : public toolkit::Form {
 public:
  explicit LabelForm(std::optional<COLORREF> background) : background_(background) {}
  bool Create() {
    return CreateForm(FormStyle{L"QfLabelTestForm", L"", SIZE{200, 40}, kFormColor});
  }
  toolkit::Label label;

 protected:
  bool OnCreate() override {
    SetDoubleBuffered(true);
    font_ = toolkit::CreateBoldFont(L"Tahoma", 9);
    if (!label.Create(hwnd(), POINT{8, 10}, kShort, font_.get()) ||
        !label.SetColors(RGB(255, 255, 255), background_)) {
      return false;
    }
    AddChild(label);
    return true;
  }

 private:
  std::optional<COLORREF> background_;
  win32util::Font font_;
};

// Dispatches what is queued; without timers, the messages of everything but the label's
// shrink.
void Pump(bool timers = true) {
  MSG message;
  const auto peek = [&](UINT first, UINT last) {
    return ::PeekMessageW(&message, nullptr, first, last, PM_REMOVE);
  };
  while (timers ? peek(0, 0) : peek(0, WM_TIMER - 1) || peek(WM_TIMER + 1, 0xFFFFFFFF)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Pumps until done() holds or the timeout passes.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(3),
               bool timers = true) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    Pump(timers);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// What the screen shows of a window, row by row, as COLORREFs.
struct Shot {
  int width = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int height() const { return width > 0 ? static_cast<int>(pixels.size()) / width : 0; }
};

Shot ShotOf(HWND window) {
  RECT shown{};
  ::GetWindowRect(window, &shown);
  Shot shot;
  shot.width = shown.right - shown.left;
  const int height = shown.bottom - shown.top;
  win32util::DibCanvas canvas(nullptr, shot.width, height);
  const HDC screen = ::GetDC(nullptr);
  ::BitBlt(canvas.dc(), 0, 0, shot.width, height, screen, shown.left, shown.top, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
  ::GdiFlush();
  shot.pixels.assign(canvas.bits(), canvas.bits() + static_cast<std::size_t>(shot.width) * height);
  for (COLORREF& pixel : shot.pixels)
    pixel = win32util::DibToColorRef(pixel);
  return shot;
}

int Width(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return r.right;
}

class LabelTest : public ::testing::Test {
 protected:
  explicit LabelTest(std::optional<COLORREF> background = std::nullopt) : form_(background) {}
  void SetUp() override {
    ASSERT_TRUE(form_.Create());
    ::SetWindowPos(form_.hwnd(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::UpdateWindow(form_.hwnd());
    Pump();
  }
  void TearDown() override { ::DestroyWindow(form_.hwnd()); }

  LabelForm form_;
};

// The classic theme's label: filled with a colour of its own.
class FilledLabelTest : public LabelTest {
 protected:
  FilledLabelTest() : LabelTest(kFillColor) {}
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

TEST_F(LabelTest, AShorterTextAfterALongOneHasSettledShrinksItToo) {
  const HWND label = form_.label.hwnd();
  const int shortWidth = Width(label);
  form_.label.SetText(kLong);
  const int longWidth = Width(label);
  // Whatever the growth set off has run its course; the long text stays as wide as it is.
  PumpUntil([] { return false; }, std::chrono::milliseconds(3 * toolkit::Label::kShrinkDelayMs));
  ASSERT_EQ(Width(label), longWidth);
  form_.label.SetText(kShort);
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
  const Shot shot = ShotOf(form_.label.hwnd());
  int ink = 0;
  int background = 0;
  int other = 0;
  for (const COLORREF c : shot.pixels) {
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
  EXPECT_GT(ink, 20);
  EXPECT_GT(background, ink);
  EXPECT_EQ(other, 0);
}

TEST_F(FilledLabelTest, FillsNoWiderThanItsTextBeforeItShrinks) {
  const HWND label = form_.label.hwnd();
  const int shortWidth = Width(label);
  form_.label.SetText(kLong);
  const int longWidth = Width(label);
  form_.label.SetText(kShort);
  // Painted and on the screen, with the shrink held back: the label is as wide as the long text.
  ASSERT_TRUE(PumpUntil([&] { return !::GetUpdateRect(label, nullptr, FALSE); },
                        std::chrono::seconds(3), false));
  ::Sleep(50);
  Pump(false);
  ASSERT_EQ(Width(label), longWidth);
  const Shot shot = ShotOf(label);
  int filledInText = 0;
  int filledPast = 0;
  int formPast = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const COLORREF c = shot.at(x, y);
      if (x < shortWidth) {
        filledInText += c == kFillColor;
      } else {
        filledPast += c == kFillColor;
        formPast += c == kFormColor;
      }
    }
  }
  EXPECT_GT(filledInText, shortWidth);
  EXPECT_EQ(filledPast, 0);
  EXPECT_EQ(formPast, (longWidth - shortWidth) * shot.height());
}

}  // namespace
