// Benchmark of a stop's reach on the simulated desktop: for stops made every few milliseconds
// across a run of every kind of pass (a key pressed first, so one is always held), the time
// from the stop (the command clearing the flag) to the worker's last key-up, against the time
// to the end of the pass the stop fell in, which is when a worker that looked at the flag only
// between passes let go. Virtual time: the figures are the worker's own pauses, exact.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/worker_rig.h"

namespace {

using sim::Pass;

struct Scheduled {
  std::uint64_t from;  // the pass's start, virtual ms
  Pass pass;
};

// Q (a switch, 600 ms), a left double click and its ten waits (5700), a right one (2200), the
// key 1 (600), Q again (600); then nothing fires.
constexpr Scheduled kRun[] = {{0, Pass::KeyQ},    {600, Pass::LeftClick}, {6300, Pass::RightClick},
                              {8500, Pass::Key1}, {9100, Pass::KeyQ},     {9700, sim::kNoProbe}};
constexpr std::uint64_t kRunEnd = 10200;

std::uint64_t PassEndAfter(std::uint64_t time) {
  for (const Scheduled& s : kRun) {
    if (s.from > time)
      return s.from;
  }
  return kRunEnd;
}

double Median(std::vector<std::uint64_t> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? static_cast<double>(values[n / 2])
                    : (static_cast<double>(values[n / 2 - 1]) + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  const std::uint64_t step = quick ? 97 : 7;
  std::vector<std::uint64_t> toRelease;
  std::vector<std::uint64_t> toPassEnd;
  int stillHeld = 0;
  // From the first key-down (100) on, Q is held.
  for (std::uint64_t stopAt = 101; stopAt < kRunEnd; stopAt += step) {
    sim::Rig rig;
    rig.Show({Pass::KeyQ});
    for (const Scheduled& s : kRun) {
      if (s.from > 0)
        rig.ShowAt(s.from, s.pass);
    }
    rig.ClearFlagAt(stopAt);
    rig.Run();
    // The At hook runs once the Sleep that reaches stopAt is over: the stop is seen from then.
    const std::vector<sim::KeyRecord> keys = rig.desktop.Keys();
    const bool released = !keys.empty() && keys.back().key.dwFlags == sim::kUp;
    if (!released)
      ++stillHeld;
    toRelease.push_back(keys.empty() ? 0 : keys.back().time - stopAt);
    toPassEnd.push_back(PassEndAfter(stopAt) - stopAt);
  }
  const auto worst = [](const std::vector<std::uint64_t>& v) {
    return *std::max_element(v.begin(), v.end());
  };
  std::printf(
      "%zu stops: stop to last key-up worst %llu ms, median %.0f ms; to the pass's end worst "
      "%llu ms, median %.0f ms (%.1f x); runs ending with a key held: %d\n",
      toRelease.size(), static_cast<unsigned long long>(worst(toRelease)), Median(toRelease),
      static_cast<unsigned long long>(worst(toPassEnd)), Median(toPassEnd),
      Median(toPassEnd) / std::max(1.0, Median(toRelease)), stillHeld);
  // The goal: within one wait, at most 600 ms.
  return worst(toRelease) <= 600 && stillHeld == 0 ? 0 : 1;
}
