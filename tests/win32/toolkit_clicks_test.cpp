// The form library's click semantics on a real window of this process under Wine: which
// handlers of its controls the system's mouse messages run, a double click included.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/toolkit/form.h"

namespace {

// Two controls side by side, A at client 0..49 and B at 50..99, logging every handler.
class ClickForm final : public toolkit::Form {
 public:
  bool Create() {
    return CreateForm(FormStyle{L"QfClickTestForm", L"", SIZE{100, 50}, RGB(0, 0, 0)});
  }
  std::vector<std::string> log;

 protected:
  bool OnCreate() override {
    for (auto& [control, name] :
         {std::pair{&a_, std::string("A")}, std::pair{&b_, std::string("B")}}) {
      control->OnMouseDown = [this, name](const toolkit::MouseEvent& e) {
        log.push_back(name + (e.doubleClick ? " down double" : " down"));
      };
      control->OnMouseUp = [this, name](const toolkit::MouseEvent&) {
        log.push_back(name + " up");
      };
      control->OnClick = [this, name] { log.push_back(name + " click"); };
      control->OnDblClick = [this, name] { log.push_back(name + " double click"); };
      AddControl(*control);
    }
    return true;
  }

 private:
  toolkit::PictureControl a_{0, 0, 50, 50};
  toolkit::PictureControl b_{50, 0, 50, 50};
};

struct Message {
  UINT message;
  int x;
};

struct ClickCase {
  const char* name;
  std::vector<Message> messages;
  std::vector<std::string> handlers;
};

constexpr int kA = 20;
constexpr int kB = 70;

const ClickCase kCases[] = {
    {"SingleClick", {{WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kA}}, {"A down", "A click", "A up"}},
    // The system's sequence for a double click on a class with CS_DBLCLKS.
    {"DoubleClick",
     {{WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kA}, {WM_LBUTTONDBLCLK, kA}, {WM_LBUTTONUP, kA}},
     {"A down", "A click", "A up", "A double click", "A down double", "A up"}},
    // Two clicks too slow for a double click are two clicks.
    {"TwoClicks",
     {{WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kA}, {WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kA}},
     {"A down", "A click", "A up", "A down", "A click", "A up"}},
    // Other buttons never click, but their presses (a move's start) run as before.
    {"RightDoubleClick",
     {{WM_RBUTTONDOWN, kA}, {WM_RBUTTONUP, kA}, {WM_RBUTTONDBLCLK, kA}, {WM_RBUTTONUP, kA}},
     {"A down", "A up", "A down double", "A up"}},
    {"MiddleDoubleClick",
     {{WM_MBUTTONDOWN, kA}, {WM_MBUTTONUP, kA}, {WM_MBUTTONDBLCLK, kA}, {WM_MBUTTONUP, kA}},
     {"A down", "A up", "A down double", "A up"}},
    // A release away from the pressed control goes to it, without a click.
    {"ReleasedElsewhere", {{WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kB}}, {"A down", "A up"}},
    // The second press of a double click on another control than the first.
    {"DoubleClickAcrossControls",
     {{WM_LBUTTONDOWN, kA}, {WM_LBUTTONUP, kA}, {WM_LBUTTONDBLCLK, kB}, {WM_LBUTTONUP, kB}},
     {"A down", "A click", "A up", "B double click", "B down double", "B up"}},
};

void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class FormClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(FormClicks, RunTheHandlersOfTheControlUnderThePress) {
  ClickForm form;
  ASSERT_TRUE(form.Create());
  for (const Message& m : GetParam().messages)
    ::SendMessageW(form.hwnd(), m.message, 0, MAKELPARAM(m.x, 25));
  EXPECT_EQ(form.log, GetParam().handlers);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormClicks, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FormClass, AsksForDoubleClickMessages) {
  ClickForm form;
  ASSERT_TRUE(form.Create());
  EXPECT_NE(::GetClassLongW(form.hwnd(), GCL_STYLE) & CS_DBLCLKS, 0u);
}

}  // namespace
