// The end-to-end suite's entry: GoogleTest's, plus a screenshot of the screen at the first
// failure of every test. Windows-only, under Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/screen.h"

namespace {

class ScreenshotAtFailure final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { taken_ = false; }
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed() || taken_)
      return;
    taken_ = true;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
      return;
    // Parameterised names carry slashes.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      if (c == '/')
        c = '_';
    }
    const std::wstring path = e2e::SaveFailureScreenshot(name);
    std::printf("screenshot: %s\n", path.empty() ? "(could not be written)"
                                                 : std::string(path.begin(), path.end()).c_str());
  }

  bool taken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The listener list owns what it is given.
  testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotAtFailure);
  return RUN_ALL_TESTS();
}
