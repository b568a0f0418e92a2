// The signature search with tolerance and the prediction of the worker's first action.
// Portable C++, engine side of the seam.
#include "engine/gui_match.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/uModul.h"

namespace {

constexpr std::int32_t kLength = static_cast<std::int32_t>(kSignatureSize);

// The longest run of consecutive exact elements (the first of equal ones).
void FindExactRun(GuiCandidate& candidate) {
  candidate.runFirst = 0;
  candidate.runEnd = 0;
  int start = 0;
  for (int i = 0; i <= kLength; ++i) {
    if (i < kLength && candidate.found[i] == GuiSignature[i])
      continue;
    if (i - start > candidate.runEnd - candidate.runFirst) {
      candidate.runFirst = start;
      candidate.runEnd = i;
    }
    start = i + 1;
  }
}

// Inserts candidate into the ranked list if it belongs among the `keep` best.
void Offer(std::vector<GuiCandidate>& best, std::size_t keep, const GuiCandidate& candidate) {
  if (best.size() == keep && !RanksAbove(candidate, best.back()))
    return;
  // upper_bound: a later place never passes an equal earlier one, so row-major order holds.
  const auto at = std::upper_bound(
      best.begin(), best.end(), candidate,
      [](const GuiCandidate& a, const GuiCandidate& b) { return RanksAbove(a, b); });
  best.insert(at, candidate);
  if (best.size() > keep)
    best.pop_back();
}

// The `keep` best places of the area's rows [first, end), best first.
std::vector<GuiCandidate> RankRows(const CapturedArea& area, std::int32_t first, std::int32_t end,
                                   std::size_t keep) {
  const std::int32_t places = area.width - kLength + 1;
  std::vector<GuiCandidate> best;
  // Exact counts element by element over a whole row: each inner loop is one plain pass over
  // memory. Channel differences cost more, so they are taken only where a place can still win.
  std::vector<int> exact(static_cast<std::size_t>(places));
  for (std::int32_t row = first; row < end; ++row) {
    const ColorRef* const pixels = area.pixels + static_cast<std::size_t>(row) * area.width;
    std::fill(exact.begin(), exact.end(), 0);
    for (std::int32_t i = 0; i < kLength; ++i) {
      const ColorRef expected = GuiSignature[i];
      const ColorRef* const from = pixels + i;
      for (std::int32_t x = 0; x < places; ++x)
        exact[x] += from[x] == expected;
    }
    for (std::int32_t x = 0; x < places; ++x) {
      const ColorRef* const at = pixels + x;
      if (best.size() == keep) {
        // The two reddish elements decide nearly every place's nearness at once.
        const bool mayBeNear = ChannelDifference(at[8], GuiSignature[8]) <= kNearTolerance &&
                               ChannelDifference(at[6], GuiSignature[6]) <= kNearTolerance;
        const GuiCandidate& last = best.back();
        if (!mayBeNear && (last.Near() || exact[x] < last.exact))
          continue;
      }
      GuiCandidate candidate;
      candidate.x = area.left + x;
      candidate.y = area.top + row;
      candidate.exact = exact[x];
      std::copy(at, at + kLength, candidate.found.begin());
      for (std::int32_t i = 0; i < kLength; ++i)
        candidate.worst = std::max(candidate.worst, ChannelDifference(at[i], GuiSignature[i]));
      FindExactRun(candidate);
      Offer(best, keep, candidate);
    }
  }
  return best;
}

}  // namespace

int ChannelDifference(ColorRef a, ColorRef b) {
  if ((a >> 24) != 0 || (b >> 24) != 0)
    return kUnreadableDifference;
  const int red = std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
  const int green = std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
  const int blue =
      std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF));
  return std::max({red, green, blue});
}

ColorRef CapturedArea::At(std::int32_t x, std::int32_t y) const {
  if (x < left || y < top || x - left >= width || y - top >= height)
    return CLR_INVALID;
  return pixels[static_cast<std::size_t>(y - top) * width + (x - left)];
}

bool RanksAbove(const GuiCandidate& a, const GuiCandidate& b) {
  // Exactness first would put any dark place (element 9 is black) above a signature that a
  // filter shifted by one unit in every element; nearness of all ten comes first for that.
  if (a.Near() != b.Near())
    return a.Near();
  if (a.exact != b.exact)
    return a.exact > b.exact;
  // A cut signature keeps its run; a dark place matches scattered elements.
  if (a.runEnd - a.runFirst != b.runEnd - b.runFirst)
    return a.runEnd - a.runFirst > b.runEnd - b.runFirst;
  return a.worst < b.worst;
}

GuiMatchReport MatchGui(const CapturedArea& area, std::size_t keep) {
  GuiMatchReport report;
  const std::int32_t places = area.width - kLength + 1;
  if (area.pixels == nullptr || places <= 0 || area.height <= 0 || keep == 0)
    return report;
  // The lower half on a second thread: the search is the check's longest step (about 50 ms of
  // a 1920 x 1080 capture, 32-bit under Wine). Its places are offered after the upper half's,
  // so equal places keep row-major order and the result is the one pass's.
  const std::int32_t middle = area.height / 2;
  std::vector<GuiCandidate> lower;
  std::exception_ptr failure;
  std::optional<std::thread> worker;
  try {
    worker.emplace([&] {
      try {
        lower = RankRows(area, middle, area.height, keep);
      } catch (...) {
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    lower = RankRows(area, middle, area.height, keep);  // no thread to be had: one after the other
  }
  try {
    report.best = RankRows(area, 0, middle, keep);
  } catch (...) {
    if (worker)
      worker->join();
    throw;
  }
  if (worker)
    worker->join();
  if (failure)
    std::rethrow_exception(failure);
  for (const GuiCandidate& candidate : lower)
    Offer(report.best, keep, candidate);
  const GuiCandidate& top = report.best.front();
  if (top.exact == kLength) {
    report.cause = GuiMismatch::Exact;
  } else if (top.Near()) {
    report.cause = GuiMismatch::ColourShift;
  } else {
    report.cause = top.runEnd - top.runFirst >= kMinPartialRun ? GuiMismatch::PartialRun
                                                               : GuiMismatch::NothingNear;
  }
  return report;
}

ProbePrediction PredictProbes(Platform& platform, WindowHandle gameWnd, std::int32_t x,
                              std::int32_t y) {
  FishingState placed;
  FillProbes(placed, x, y);
  ProbePrediction prediction;
  for (std::size_t i = 0; i < kProbeCount; ++i) {
    const ProbeRow& row = kProbeTable[i];
    ProbeReading& reading = prediction.probes[i];
    reading.row = &row;
    reading.probe = placed.Probe(row.id);
    // Every probe is read, also those after the first that fires, so every one can be shown.
    reading.read = GetGamePixel(platform, gameWnd, reading.probe.X, reading.probe.Y);
    reading.fires = RowFires(row, reading.probe, reading.read);
    if (reading.fires && prediction.firstToAct < 0)
      prediction.firstToAct = static_cast<int>(i);
  }
  return prediction;
}
