// Locator benchmark under Wine: the band scan of a whole screen without a hit, against one
// full-screen capture (its floor) and against single-pixel reads (the way it replaced).
// Windows-only, bench side. Usage: locator_bench [--short] [--runs N] [--strip ROWS]
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/simulator.h"
#include "engine/gui_locator.h"
#include "engine/uModul.h"
#include "platform/win32/win32_platform.h"
#include "win32util/qpc_clock.h"

namespace {

struct Settings {
  int runs = 7;        // interleaved rounds of the whole-screen ways
  int stripRows = 20;  // rows read pixel by pixel
  int stripRuns = 3;
};

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--short") {
      settings.runs = 3;
      settings.stripRows = 2;
      settings.stripRuns = 1;
    } else if (arg == "--runs" && i + 1 < argc) {
      settings.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--strip" && i + 1 < argc) {
      settings.stripRows = std::max(1, std::atoi(argv[++i]));
    }
  }
  return settings;
}

// The ways under comparison, timed in interleaved rounds after one untimed round, so a slow
// stretch of the shared machine falls on all of them alike; each way's figure is its median.
class Rounds {
 public:
  explicit Rounds(Platform& platform) : platform_(platform) {}

  // Registers a way; returns its index for Ms.
  std::size_t Add(std::function<void()> work) {
    ways_.push_back({std::move(work), {}});
    return ways_.size() - 1;
  }

  void Run(int rounds) {
    for (Way& way : ways_)
      way.work();
    for (int round = 0; round < rounds; ++round) {
      for (Way& way : ways_) {
        const std::uint64_t start = win32util::QpcMicros();
        way.work();
        way.ms.push_back(static_cast<double>(win32util::QpcMicros() - start) / 1000.0);
      }
    }
  }

  double Ms(std::size_t way) const {
    std::vector<double> times = ways_[way].ms;
    if (times.empty())
      return 0;
    std::sort(times.begin(), times.end());
    const std::size_t mid = times.size() / 2;
    return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
  }

 private:
  struct Way {
    std::function<void()> work;
    std::vector<double> ms;
  };
  Platform& platform_;
  std::vector<Way> ways_;
};

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

int Run(const Settings& settings) {
  Win32Platform platform;
  const std::int32_t width = platform.GetSystemMetrics(win::kSmCxScreen);
  const std::int32_t height = platform.GetSystemMetrics(win::kSmCyScreen);

  // The client area covers the screen but for a margin and the taskbar, so the scan meets
  // both masked and real pixels; the backdrop holds no pixel of the signature's element 0.
  gamesim::Options options;
  options.clientX = 8;
  options.clientY = 32;
  options.clientWidth = width - 16;
  options.clientHeight = height - 32 - 28;
  options.signatureX = options.clientWidth / 2;
  options.signatureY = options.clientHeight / 2;
  auto game = e2e::Simulator::Launch(options);
  game->ShowSignature(false);
  const auto gameWnd = reinterpret_cast<WindowHandle>(game->Window());

  std::printf("locator bench: screen %d x %d, game client (%d, %d) %d x %d, median of %d rounds\n",
              width, height, options.clientX, options.clientY, options.clientWidth,
              options.clientHeight, settings.runs);

  const ScanRowHooks noHooks{[] { return false; }, [](std::int32_t) {}};
  bool failed = false;
  const auto fail = [&](const char* what) {
    std::printf("FAILED: %s\n", what);
    failed = true;
  };
  std::vector<ColorRef> screen(static_cast<std::size_t>(width) * height);

  // The band scan of the whole screen without a hit, and its floor: one capture of it all.
  Rounds rounds(platform);
  const std::size_t bandScan = rounds.Add([&] {
    if (ScanForGui(platform, gameWnd, {0, 0, width, height}, noHooks, LocatorMode::Band).outcome !=
        ScanOutcome::NotFound) {
      fail("the band scan found a signature that is not shown");
    }
  });
  const std::size_t fullCapture = rounds.Add([&] {
    const std::unique_ptr<ScreenCapture> session = platform.BeginScreenCapture(gameWnd);
    if (!session || !session->CaptureBand(0, 0, width, height, screen.data()))
      fail("the full-screen capture failed");
  });
  rounds.Run(settings.runs);

  // Single-pixel reads of a strip of rows in the middle of the client, where most of a real
  // scan's reads fall, one per scan position as over the backdrop; scaled to the screen. Too
  // slow to interleave with the rest, and its ratio is three orders of magnitude from its goal.
  const std::int32_t strip = std::min(settings.stripRows, height);
  const std::int32_t stripTop = std::max(0, (height - strip) / 2);
  const std::int32_t positions = width - static_cast<std::int32_t>(GuiSignature.size()) + 1;
  Rounds stripRounds(platform);
  const std::size_t singlePixel = stripRounds.Add([&] {
    for (std::int32_t y = stripTop; y < stripTop + strip; ++y) {
      for (std::int32_t x = 0; x < positions; ++x)
        GetGamePixel(platform, gameWnd, x, y);
    }
  });
  stripRounds.Run(settings.stripRuns);
  const double stripMs = stripRounds.Ms(singlePixel);
  const double singleMs = stripMs * height / strip;

  const double bandMs = rounds.Ms(bandScan);
  const double captureMs = rounds.Ms(fullCapture);
  const double bandPerCapture = bandMs / captureMs;
  const double singlePerBand = singleMs / bandMs;
  std::printf("  band scan, whole screen, no hit       %10.1f ms\n", bandMs);
  std::printf("  one full-screen capture (floor)       %10.1f ms\n", captureMs);
  std::printf(
      "  single-pixel reads, %3d rows          %10.1f ms  -> whole screen %.1f s"
      " (%.0f us per read)\n",
      strip, stripMs, singleMs / 1000.0, stripMs * 1000.0 / strip / positions);
  std::printf("  band scan / full capture              %10.2f    (goal <= 2: %s)\n", bandPerCapture,
              Verdict(bandPerCapture <= 2.0));
  std::printf("  single-pixel / band scan              %10.0f    (goal >= 1000: %s)\n",
              singlePerBand, Verdict(singlePerBand >= 1000.0));

  // The hit itself, so the figures above are of a scan that works.
  game->ShowSignature(true);
  const POINT expected = game->SignatureOnScreen();
  const ScanResult hit =
      ScanForGui(platform, gameWnd, {0, 0, width, height}, noHooks, LocatorMode::Band);
  if (hit.outcome != ScanOutcome::Found || hit.x != expected.x || hit.y != expected.y)
    fail("the band scan did not find the shown signature where it is");

  // One line for scripts that collect the sizes.
  std::printf(
      "result %dx%d band_ms=%.2f capture_ms=%.2f single_s=%.1f band_per_capture=%.2f "
      "single_per_band=%.0f\n",
      width, height, bandMs, captureMs, singleMs / 1000.0, bandPerCapture, singlePerBand);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Unbuffered, so a run watched through Wine's pipe shows each line as it comes.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  try {
    return Run(ParseSettings(argc, argv));
  } catch (const std::exception& error) {
    std::printf("FAILED: %s\n", error.what());
    return 1;
  }
}
