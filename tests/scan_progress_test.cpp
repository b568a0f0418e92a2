// Tests of the search's progress texts: the percentage rounds halves to even, and the dots cycle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scan_progress.h"

namespace {

TEST(ScanProgress, PercentagesRoundHalvesToEven) {
  struct Case {
    std::int32_t y, height;
    int percent;
  };
  const Case cases[] = {
      {0, 1080, 0},  {10, 1080, 1}, {20, 1080, 2},  {30, 1080, 3},     {1070, 1080, 99},
      {20, 800, 2},  {60, 800, 8},  {100, 800, 12}, {1020, 1024, 100}, {5, 1000, 0},
      {15, 1000, 2}, {25, 1000, 2}, {4, 1000, 0},   {6, 1000, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScanPercentage(c.y, c.height), c.percent) << c.y << "/" << c.height;
}

TEST(ScanProgress, DotsCycleThroughThreeAndTextsAreWrittenOut) {
  std::wstring dots;
  std::vector<std::wstring> seen;
  for (int i = 0; i < 7; ++i) {
    AdvanceDots(dots);
    seen.push_back(dots);
  }
  const std::vector<std::wstring> expected = {L".", L"..", L"...", L".", L"..", L"...", L"."};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ScanProgressText(42, L".."), L"Поиск GUI: 42%..");
}

}  // namespace
