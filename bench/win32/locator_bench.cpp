// Locator benchmark under Wine: the band scan of a whole screen without a hit, against one
// full-screen capture (its floor), against single-pixel reads and against the former capture
// made afresh per band, with where its time goes; and the capture session's pixels held against
// a fresh capture of every band, across a move of the game window too.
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
#include "platform/win32/dib_canvas.h"
#include "platform/win32/gdi_handles.h"
#include "platform/win32/win32_platform.h"

namespace {

// Every member forwards to another Platform; the variants below change one thing.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  WindowHandle FindWindowW(const wchar_t* className, const wchar_t* windowName) override {
    return inner_.FindWindowW(className, windowName);
  }
  bool SetForegroundWindow(WindowHandle window) override {
    return inner_.SetForegroundWindow(window);
  }
  std::intptr_t SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam,
                                    std::uint32_t flags, std::uint32_t timeoutMs,
                                    std::uintptr_t* result) override {
    return inner_.SendMessageTimeoutW(window, message, wParam, lParam, flags, timeoutMs, result);
  }
  bool IsWindow(WindowHandle window) override { return inner_.IsWindow(window); }
  bool IsIconic(WindowHandle window) override { return inner_.IsIconic(window); }
  WindowHandle GetForegroundWindow() override { return inner_.GetForegroundWindow(); }
  WindowHandle GetAncestor(WindowHandle window, std::uint32_t flags) override {
    return inner_.GetAncestor(window, flags);
  }
  bool GetCursorPos(ScreenPoint* point) override { return inner_.GetCursorPos(point); }
  WindowHandle WindowFromPoint(ScreenPoint point) override { return inner_.WindowFromPoint(point); }
  bool GetClientRect(WindowHandle window, WindowRect* rect) override {
    return inner_.GetClientRect(window, rect);
  }
  bool ScreenToClient(WindowHandle window, ScreenPoint* point) override {
    return inner_.ScreenToClient(window, point);
  }
  DeviceContext GetDC(WindowHandle window) override { return inner_.GetDC(window); }
  ColorRef GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) override {
    return inner_.GetPixel(dc, x, y);
  }
  int ReleaseDC(WindowHandle window, DeviceContext dc) override {
    return inner_.ReleaseDC(window, dc);
  }
  std::uint32_t MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) override {
    return inner_.MapVirtualKeyW(code, mapType);
  }
  std::uint32_t SendInput(const KeyboardEvent& key) override { return inner_.SendInput(key); }
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uintptr_t extraInfo) override {
    inner_.mouse_event(flags, dx, dy, data, extraInfo);
  }
  std::int16_t GetAsyncKeyState(std::int32_t virtualKey) override {
    return inner_.GetAsyncKeyState(virtualKey);
  }
  void Sleep(std::uint32_t milliseconds) override { inner_.Sleep(milliseconds); }
  std::int32_t GetSystemMetrics(std::int32_t index) override {
    return inner_.GetSystemMetrics(index);
  }
  DpiAwarenessContext GetWindowDpiAwarenessContext(WindowHandle window) override {
    return inner_.GetWindowDpiAwarenessContext(window);
  }
  DpiAwarenessContext SetThreadDpiAwarenessContext(DpiAwarenessContext context) override {
    return inner_.SetThreadDpiAwarenessContext(context);
  }
  std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle window) override {
    return inner_.BeginScreenCapture(window);
  }
  std::uint64_t MonotonicMicros() override { return inner_.MonotonicMicros(); }

 private:
  Platform& inner_;
};

// Moves every single-pixel read down by a fixed number of rows, so a scan of rows 0..n-1
// reads a strip in the middle of the game window, where most of a real scan's reads fall.
class RowOffsetPlatform final : public ForwardingPlatform {
 public:
  RowOffsetPlatform(Platform& inner, std::int32_t rows) : ForwardingPlatform(inner), rows_(rows) {}
  bool ScreenToClient(WindowHandle window, ScreenPoint* point) override {
    point->y += rows_;
    return ForwardingPlatform::ScreenToClient(window, point);
  }

 private:
  std::int32_t rows_;
};

using gdi::WindowDc;

// The game window's client rectangle in screen coordinates.
struct ClientArea {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

ClientArea ClientOf(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

ColorRef DibToColorRef(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// The former masking: one inside test per pixel.
void MaskPerPixel(const std::uint32_t* pixels, const ClientArea& client, std::int32_t top,
                  std::int32_t width, std::int32_t rows, ColorRef* out) {
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t y = top + row;
    const bool rowInside = y >= client.top && y < client.bottom;
    for (std::int32_t x = 0; x < width; ++x) {
      const bool inside = rowInside && x >= client.left && x < client.right;
      const std::size_t at = static_cast<std::size_t>(row) * width + x;
      out[at] = inside ? DibToColorRef(pixels[at]) : CLR_INVALID;
    }
  }
}

// The same result by spans, as the session masks: a row outside is one fill, a row inside is
// fill, convert, fill.
void MaskBySpans(const std::uint32_t* pixels, const ClientArea& client, std::int32_t top,
                 std::int32_t width, std::int32_t rows, ColorRef* out) {
  const std::int32_t left = std::clamp(client.left, 0, width);
  const std::int32_t right = std::clamp(client.right, left, width);
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t y = top + row;
    const std::uint32_t* from = pixels + static_cast<std::size_t>(row) * width;
    ColorRef* to = out + static_cast<std::size_t>(row) * width;
    if (y < client.top || y >= client.bottom) {
      std::fill(to, to + width, CLR_INVALID);
      continue;
    }
    std::fill(to, to + left, CLR_INVALID);
    std::transform(from + left, from + right, to + left, DibToColorRef);
    std::fill(to + right, to + width, CLR_INVALID);
  }
}

// The reference: one band made afresh as the capture was before sessions, GetDC, memory DC,
// DIB section, BitBlt of the whole band width and one inside test per pixel.
bool FreshCapture(HWND window, std::int32_t top, std::int32_t width, std::int32_t rows,
                  ColorRef* out) {
  if (!::IsWindow(window))
    return false;
  const ClientArea client = ClientOf(window);
  const WindowDc windowDc(window);
  if (windowDc.get() == nullptr)
    return false;
  const DibCanvas canvas(windowDc.get(), width, rows);
  if (!canvas.ok() || !::BitBlt(canvas.dc(), 0, 0, width, rows, windowDc.get(), -client.left,
                                top - client.top, SRCCOPY)) {
    return false;
  }
  ::GdiFlush();
  MaskPerPixel(canvas.bits(), client, top, width, rows, out);
  return true;
}

// The band scan as it was: a platform whose sessions make every band afresh.
class FreshCapturePlatform final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle window) override {
    return std::make_unique<Session>(reinterpret_cast<HWND>(window));
  }

 private:
  class Session final : public ScreenCapture {
   public:
    explicit Session(HWND window) : window_(window) {}
    bool CaptureBand(std::int32_t top, std::int32_t width, std::int32_t rows,
                     ColorRef* out) override {
      return FreshCapture(window_, top, width, rows, out);
    }

   private:
    HWND window_;
  };
};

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
        const std::uint64_t start = platform_.MonotonicMicros();
        way.work();
        way.ms.push_back(static_cast<double>(platform_.MonotonicMicros() - start) / 1000.0);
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

// Calls f(top, rows) for every band of ten rows of a screen height rows tall.
void ForEachBand(std::int32_t height, const std::function<void(std::int32_t, std::int32_t)>& f) {
  for (std::int32_t top = 0; top < height; top += kRowsPerReport)
    f(top, std::min(kRowsPerReport, height - top));
}

// Whether one capture session gives a fresh capture's very pixels, band by band over the whole
// screen, before and after a move of the game window between two of its bands: a scan's pumps
// may move the window while its session holds one DC. Prints what it found; false on a mismatch.
bool SessionMatchesFreshCaptures(Platform& platform, e2e::Simulator& game, std::int32_t width,
                                 std::int32_t height) {
  const HWND hwnd = game.Window();
  const auto gameWnd = reinterpret_cast<WindowHandle>(hwnd);
  const std::unique_ptr<ScreenCapture> session = platform.BeginScreenCapture(gameWnd);
  if (!session) {
    std::printf("  no capture session of the game window\n");
    return false;
  }
  std::vector<ColorRef> ours(static_cast<std::size_t>(width) * kRowsPerReport);
  std::vector<ColorRef> fresh(ours.size());
  std::vector<ColorRef> screen(static_cast<std::size_t>(width) * height);
  // Every band through the session beside a fresh capture; the fresh pixels kept in screen.
  const auto compare = [&](const char* when) {
    int differing = 0;
    ForEachBand(height, [&](std::int32_t top, std::int32_t rows) {
      const auto count = static_cast<std::ptrdiff_t>(width) * rows;
      const bool same = session->CaptureBand(top, width, rows, ours.data()) &&
                        FreshCapture(hwnd, top, width, rows, fresh.data()) &&
                        std::equal(ours.begin(), ours.begin() + count, fresh.begin());
      std::copy(fresh.begin(), fresh.begin() + count,
                screen.begin() + static_cast<std::ptrdiff_t>(top) * width);
      differing += !same;
    });
    std::printf("  capture session against fresh captures, %s: %s\n", when,
                differing == 0 ? "the same pixels in every band"
                               : (std::to_string(differing) + " bands DIFFER").c_str());
    return differing == 0;
  };

  const bool before = compare("window in place");
  const std::vector<ColorRef> unmoved = screen;
  const RECT place = game.ClientOnScreen();
  const WindowDc heldDc(hwnd);  // held across the move, for its origin
  game.PlaceClient(place.left + 40, place.top + 24, place.right - place.left - 80,
                   place.bottom - place.top - 48);
  const bool after = compare("after a move between two bands");
  POINT heldOrigin{0, 0};
  ::GetDCOrgEx(heldDc.get(), &heldOrigin);
  const ClientArea moved = ClientOf(hwnd);
  game.PlaceClient(place.left, place.top, place.right - place.left, place.bottom - place.top);
  // The reason each band asks ClientToScreen, and a check that the move was seen at all.
  std::printf("  after the move a held DC's GetDCOrgEx is %s; the fresh pixels %s\n",
              heldOrigin.x == moved.left && heldOrigin.y == moved.top ? "current" : "stale",
              screen == unmoved ? "did NOT change" : "changed");
  return before && after;
}

int Run(const Settings& settings) {
  Win32Platform platform;
  FreshCapturePlatform formerPlatform(platform);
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
  const HWND hwnd = game->Window();
  const auto gameWnd = reinterpret_cast<WindowHandle>(hwnd);
  const ClientArea client = ClientOf(hwnd);
  const std::int32_t bands = (height + kRowsPerReport - 1) / kRowsPerReport;

  std::printf("locator bench: screen %d x %d, game client (%d, %d)-(%d, %d), median of %d rounds\n",
              width, height, client.left, client.top, client.right, client.bottom, settings.runs);

  const ScanRowHooks noHooks{[] { return false; }, [](std::int32_t) {}};
  bool failed = false;
  const auto fail = [&](const char* what) {
    std::printf("FAILED: %s\n", what);
    failed = true;
  };
  const auto forEachBand = [&](const std::function<void(std::int32_t, std::int32_t)>& f) {
    ForEachBand(height, f);
  };
  std::vector<ColorRef> screen(static_cast<std::size_t>(width) * height);
  std::vector<ColorRef> masked(screen.size());
  std::vector<ColorRef> band(static_cast<std::size_t>(width) * kRowsPerReport);

  Rounds rounds(platform);
  // The band scan of the whole screen without a hit, and its floor: one capture of it all.
  const std::size_t bandScan = rounds.Add([&] {
    if (ScanForGui(platform, gameWnd, width, height, noHooks, LocatorMode::Band).outcome !=
        ScanOutcome::NotFound) {
      fail("the band scan found a signature that is not shown");
    }
  });
  const std::size_t fullCapture = rounds.Add([&] {
    const std::unique_ptr<ScreenCapture> session = platform.BeginScreenCapture(gameWnd);
    if (!session || !session->CaptureBand(0, width, height, screen.data()))
      fail("the full-screen capture failed");
  });
  const std::size_t formerScan = rounds.Add([&] {
    if (ScanForGui(formerPlatform, gameWnd, width, height, noHooks, LocatorMode::Band).outcome !=
        ScanOutcome::NotFound) {
      fail("the former band scan found a signature that is not shown");
    }
  });
  // The pieces of the band scan, each over the whole screen in bands of ten rows.
  const std::size_t sessionCaptures = rounds.Add([&] {
    const std::unique_ptr<ScreenCapture> session = platform.BeginScreenCapture(gameWnd);
    forEachBand([&](std::int32_t top, std::int32_t rows) {
      session->CaptureBand(top, width, rows, band.data());
    });
  });
  const std::size_t freshCaptures = rounds.Add([&] {
    forEachBand([&](std::int32_t top, std::int32_t rows) {
      FreshCapture(hwnd, top, width, rows, band.data());
    });
  });
  const std::size_t blitBand = rounds.Add([&] {
    const WindowDc windowDc(hwnd);
    const DibCanvas canvas(windowDc.get(), width, kRowsPerReport);
    forEachBand([&](std::int32_t top, std::int32_t rows) {
      ::BitBlt(canvas.dc(), 0, 0, width, rows, windowDc.get(), -client.left, top - client.top,
               SRCCOPY);
      ::GdiFlush();
    });
  });
  const std::size_t blitClient = rounds.Add([&] {
    const WindowDc windowDc(hwnd);
    const DibCanvas canvas(windowDc.get(), width, kRowsPerReport);
    const std::int32_t left = std::clamp(client.left, 0, width);
    const std::int32_t right = std::clamp(client.right, left, width);
    forEachBand([&](std::int32_t top, std::int32_t rows) {
      const std::int32_t first = std::clamp(client.top - top, 0, rows);
      const std::int32_t last = std::clamp(client.bottom - top, first, rows);
      if (first < last) {
        ::BitBlt(canvas.dc(), left, first, right - left, last - first, windowDc.get(),
                 left - client.left, top + first - client.top, SRCCOPY);
      }
      ::GdiFlush();
    });
  });
  const std::size_t dcPairs = rounds.Add(
      [&] { forEachBand([&](std::int32_t, std::int32_t) { const WindowDc windowDc(hwnd); }); });
  const std::size_t geometry = rounds.Add([&] {
    forEachBand([&](std::int32_t, std::int32_t) {
      RECT rect{};
      POINT origin{0, 0};
      ::GetClientRect(hwnd, &rect);
      ::ClientToScreen(hwnd, &origin);
    });
  });
  const std::size_t maskPixel =
      rounds.Add([&] { MaskPerPixel(screen.data(), client, 0, width, height, masked.data()); });
  const std::size_t maskSpan =
      rounds.Add([&] { MaskBySpans(screen.data(), client, 0, width, height, masked.data()); });
  const std::size_t search = rounds.Add([&] {
    for (std::int32_t y = 0; y < height; ++y) {
      if (FindGuiInRow(screen.data() + static_cast<std::size_t>(y) * width, width) >= 0)
        fail("the search in memory found a signature that is not shown");
    }
  });
  const std::size_t escape = rounds.Add([&] {
    for (std::int32_t y = 0; y < height; ++y)
      platform.GetAsyncKeyState(win::kVkEscape);
  });
  rounds.Run(settings.runs);

  // Single-pixel reads of a strip in the middle of the client, scaled to the screen: too slow
  // to interleave with the rest, and its ratio is three orders of magnitude from its goal.
  const std::int32_t strip = std::min(settings.stripRows, height);
  RowOffsetPlatform stripPlatform(platform, std::max(0, (height - strip) / 2));
  Rounds stripRounds(platform);
  const std::size_t singlePixel = stripRounds.Add(
      [&] { ScanForGui(stripPlatform, gameWnd, width, strip, noHooks, LocatorMode::SinglePixel); });
  stripRounds.Run(settings.stripRuns);
  const double stripMs = stripRounds.Ms(singlePixel);
  const double singleMs = stripMs * height / strip;

  const double bandMs = rounds.Ms(bandScan);
  const double captureMs = rounds.Ms(fullCapture);
  const double formerMs = rounds.Ms(formerScan);
  const double bandPerCapture = bandMs / captureMs;
  const double singlePerBand = singleMs / bandMs;
  std::printf("  band scan, whole screen, no hit       %10.1f ms\n", bandMs);
  std::printf("  one full-screen capture (floor)       %10.1f ms\n", captureMs);
  std::printf("  former band scan, capture per band    %10.1f ms  (%.2f x full capture)\n",
              formerMs, formerMs / captureMs);
  std::printf(
      "  single-pixel scan, %3d rows           %10.1f ms  -> whole screen %.1f s"
      " (%.0f us per read)\n",
      strip, stripMs, singleMs / 1000.0, stripMs * 1000.0 / strip / (width - 9));
  std::printf("  band scan / full capture              %10.2f    (goal <= 2: %s)\n", bandPerCapture,
              Verdict(bandPerCapture <= 2.0));
  std::printf("  single-pixel / band scan              %10.0f    (goal >= 1000: %s)\n",
              singlePerBand, Verdict(singlePerBand >= 1000.0));

  std::printf("  where the band scan's time goes (whole screen, %d bands):\n", bands);
  const auto piece = [&](const char* label, std::size_t way) {
    const double ms = rounds.Ms(way);
    std::printf("    %-44s %8.1f ms  %6.3f ms per band\n", label, ms, ms / bands);
  };
  piece("band captures alone, one session", sessionCaptures);
  piece("  GetClientRect and ClientToScreen", geometry);
  piece("  BitBlt of the client's part, DC, DIB kept", blitClient);
  piece("  BitBlt of the whole band, DC, DIB kept", blitBand);
  piece("  masking by row spans", maskSpan);
  piece("search in memory (FindGuiInRow)", search);
  piece("the command's Escape test, every row", escape);
  piece("former band captures, each made afresh", freshCaptures);
  piece("  GetDC and ReleaseDC alone", dcPairs);
  piece("  masking, one test per pixel", maskPixel);

  if (!SessionMatchesFreshCaptures(platform, *game, width, height))
    fail("the capture session's pixels differ from fresh captures");

  // A game window in the middle of the screen, a quarter of its area, as windowed games often
  // are: the session then blits only the bands and columns the client covers.
  {
    const std::int32_t smallWidth = width / 2, smallHeight = height / 2;
    game->PlaceClient((width - smallWidth) / 2, (height - smallHeight) / 2, smallWidth,
                      smallHeight);
    Rounds small(platform);
    const std::size_t smallBand = small.Add(
        [&] { ScanForGui(platform, gameWnd, width, height, noHooks, LocatorMode::Band); });
    const std::size_t smallFormer = small.Add(
        [&] { ScanForGui(formerPlatform, gameWnd, width, height, noHooks, LocatorMode::Band); });
    small.Run(settings.runs);
    std::printf(
        "  client %d x %d in the middle: band scan %.1f ms (%.2f x full capture),"
        " former band scan %.1f ms\n",
        smallWidth, smallHeight, small.Ms(smallBand), small.Ms(smallBand) / captureMs,
        small.Ms(smallFormer));
    game->PlaceClient(client.left, client.top, client.right - client.left,
                      client.bottom - client.top);
  }

  // The hit itself, so the figures above are of a scan that works.
  game->ShowSignature(true);
  const POINT expected = game->SignatureOnScreen();
  const ScanResult hit = ScanForGui(platform, gameWnd, width, height, noHooks, LocatorMode::Band);
  if (hit.outcome != ScanOutcome::Found || hit.x != expected.x || hit.y != expected.y)
    fail("the band scan did not find the shown signature where it is");

  // A session whose window goes away: its next band fails, and its end frees what it holds.
  {
    const std::unique_ptr<ScreenCapture> session = platform.BeginScreenCapture(gameWnd);
    if (!session || !session->CaptureBand(0, width, kRowsPerReport, band.data()))
      fail("no band captured before the game window went away");
    game.reset();
    // The window outlives its killed process by a moment.
    for (int wait = 0; wait < 200 && ::IsWindow(hwnd); ++wait)
      ::Sleep(10);
    if (session && session->CaptureBand(0, width, kRowsPerReport, band.data()))
      fail("a band captured after the game window went away");
    if (platform.BeginScreenCapture(gameWnd) != nullptr)
      fail("a capture session begun for a window that is gone");
  }

  // One line for scripts that collect the sizes.
  std::printf(
      "result %dx%d band_ms=%.2f capture_ms=%.2f single_s=%.1f band_per_capture=%.2f "
      "single_per_band=%.0f former_band_ms=%.2f\n",
      width, height, bandMs, captureMs, singleMs / 1000.0, bandPerCapture, singlePerBand, formerMs);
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
