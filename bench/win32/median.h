// The median the Wine benchmarks report for their rounds. Header-only, portable.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The middle value (the mean of the middle two for an even count); 0 for no values.
inline double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
