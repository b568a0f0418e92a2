// Every status text fits the main window's status strip: the status line's label, in its bold
// 9-pixel Tahoma at its place, ends inside the strip, as Wine inks it (wider than Windows).
#include <gtest/gtest.h>

#include <string>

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
  };
  for (const std::wstring& text : texts) {
    form.label.SetText(text);
    RECT r{};
    ::GetWindowRect(form.label.hwnd(), &r);
    POINT corner{r.right, r.top};
    ::ScreenToClient(form.hwnd(), &corner);
    EXPECT_LE(corner.x, kStripRight) << "a text of " << text.size() << " characters";
    EXPECT_GT(r.right - r.left, 20);
  }
}

}  // namespace
