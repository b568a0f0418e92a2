// Every status text fits the main window's status strip: the status line's label, in its bold
// 9-pixel Tahoma at its place, ends inside the strip, as Wine inks it (wider than Windows).
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "engine/status_texts.h"
#include "shell/toolkit/form.h"
#include "shell/toolkit/text_controls.h"

namespace {

// The main window's layout: the label at (8, 80), the strip from column 3, 194 wide.
constexpr POINT kLabelAt{8, 80};
constexpr int kStripRight = 3 + 194;

class StatusForm final : public toolkit::Form {
 public:
  bool Create() {
    return CreateForm(FormStyle{L"QfStatusWidthForm", L"", SIZE{200, 100}, RGB(34, 28, 20)});
  }
  toolkit::Label label;

 protected:
  bool OnCreate() override {
    font_ = toolkit::CreateBoldFont(L"Tahoma", 9);
    return label.Create(hwnd(), kLabelAt, L"", font_.get());
  }

 private:
  win32util::Font font_;
};

// Runs the form's messages for `duration`: long enough for the label's shrink timer.
void PumpFor(std::chrono::milliseconds duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      ::DispatchMessageW(&message);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Each text is measured at the label's own width for it: the label shrinks for a shorter text
// once the texts settle, so the test lets it settle after each one. The texts go by twice, the
// second time in reverse, and each must come out as wide both times: a width left over from
// a wider text before it would differ.
TEST(StatusWidth, EveryStatusTextEndsInsideTheStrip) {
  StatusForm form;
  ASSERT_TRUE(form.Create());
  const std::wstring texts[] = {
      status::kStopped,
      status::kNoGameWindow,
      status::kSearching,
      std::wstring(status::kProgressPrefix) + L"100%...",
      status::kGuiNotFound,
      status::kGuiFound,
      status::kFishing,
      status::kWorkerFailed,
      status::kGameElevated,
      status::kWaitingForGame,
      status::kWaitingForPointer,
      status::kGameNotResponding,
      status::kTimeUp,
      status::kGuiNotWhole,
      status::kRunFailed,
      status::kModifierHeld,
      status::kGameInMenu,
      status::kUserBusy,
  };
  const auto settled = std::chrono::milliseconds(toolkit::Label::kShrinkDelayMs + 150);
  std::map<std::wstring, LONG> firstRight;
  auto show = [&](const std::wstring& text) {
    form.label.SetText(text);
    PumpFor(settled);
    RECT r{};
    ::GetWindowRect(form.label.hwnd(), &r);
    POINT corner{r.right, r.top};
    ::ScreenToClient(form.hwnd(), &corner);
    EXPECT_LE(corner.x, kStripRight) << "a text of " << text.size() << " characters";
    EXPECT_GT(r.right - r.left, 20);
    const auto [first, isNew] = firstRight.emplace(text, corner.x);
    if (!isNew) {
      EXPECT_EQ(corner.x, first->second) << "a text of " << text.size() << " characters";
    }
  };
  for (const std::wstring& text : texts)
    show(text);
  for (auto text = std::rbegin(texts); text != std::rend(texts); ++text)
    show(*text);
}

}  // namespace
