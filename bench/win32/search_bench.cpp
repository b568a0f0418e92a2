// Search benchmark under Wine, at the screen's size: the floor (one copy of the game's client
// area into a kept DIB section, then the scan of the DIB's own pixels), the band search, the
// floor with the search's reports (the floor, then one plain text set and pump per report), and
// the search as the user sees it (the real program clicked, its status line polled from here
// from "Поиск GUI: 0%." to "GUI найден.", and from the click), in interleaved rounds; medians
// and their ratios.
// Windows-only, bench side. Usage: search_bench [--short] [--rounds N] [--shot FILE.bmp]
// (--shot saves the screen at a progress report of the untimed round, to look at).
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/desktop.h"
#include "driver/input.h"
#include "driver/process.h"
#include "driver/screen.h"
#include "driver/session.h"
#include "driver/simulator.h"
#include "driver/wait.h"
#include "engine/gui_locator.h"
#include "engine/scan_progress.h"
#include "engine/status_texts.h"
#include "median.h"
#include "platform/win32/win32_platform.h"
#include "win32util/dib_canvas.h"
#include "win32util/handles.h"
#include "win32util/program_path.h"
#include "win32util/qpc_clock.h"

namespace {

using namespace std::chrono_literals;

struct Settings {
  int rounds = 7;
  std::wstring shot;
};

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--short") {
      settings.rounds = 3;
    } else if (arg == "--rounds" && i + 1 < argc) {
      settings.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--shot" && i + 1 < argc) {
      const std::string path = argv[++i];
      settings.shot.assign(path.begin(), path.end());
    }
  }
  return settings;
}

double MsSince(std::uint64_t startMicros) {
  return static_cast<double>(win32util::QpcMicros() - startMicros) / 1000.0;
}

// The signature as a DIB section holds it (0x00RRGGBB), so the floor scans the copy's own
// pixels.
constexpr std::array<std::uint32_t, 10> DibSignature() {
  std::array<std::uint32_t, 10> dib{};
  for (std::size_t i = 0; i < dib.size(); ++i)
    dib[i] = win32util::DibToColorRef(GuiSignature[i]);  // the swap is its own inverse
  return dib;
}

// The floor: the game window's client area copied at once through its DC into a DIB section
// kept from round to round, then the DIB's own pixels scanned, row by row, by the locator's
// row scan. Nothing else: no conversion, no report.
class Floor {
 public:
  Floor(HWND game, const RECT& client)
      : dc_(game),
        client_(client),
        canvas_(dc_.get(), client.right - client.left, client.bottom - client.top) {
    if (dc_.get() == nullptr || !canvas_.ok())
      throw std::runtime_error("no DC or DIB section for the floor");
  }

  // The first hit in screen coordinates; (-1, -1) when there is none.
  POINT Find() {
    static constexpr std::array<std::uint32_t, 10> kSignature = DibSignature();
    const int width = client_.right - client_.left;
    const int height = client_.bottom - client_.top;
    if (!::BitBlt(canvas_.dc(), 0, 0, width, height, dc_.get(), 0, 0, SRCCOPY))
      return POINT{-1, -1};
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* row = canvas_.bits() + static_cast<std::size_t>(y) * width;
      const std::int32_t x = FindSignatureInRow(row, width, kSignature);
      if (x >= 0)
        return POINT{client_.left + x, client_.top + y};
    }
    return POINT{-1, -1};
  }

 private:
  win32util::WindowDc dc_;
  RECT client_;
  win32util::DibCanvas canvas_;
};

// The floor of a search that shows its progress: the floor's copy and scan, then each report
// the program's search shows as one plain SetWindowTextW on a shown STATIC of this process (the
// status line's size and font) and one pump, which paints it.
class ReportFloor {
 public:
  ReportFloor() {
    window_.reset(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"",
                                    WS_POPUP | WS_VISIBLE, 0, 0, 200, 20, nullptr, nullptr, nullptr,
                                    nullptr));
    text_ = window_ ? ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 4,
                                        184, 13, window_.get(), nullptr, nullptr, nullptr)
                    : nullptr;
    if (text_ == nullptr)
      throw std::runtime_error("no window for the report floor");
    font_.reset(::CreateFontW(-9, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
    ::SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    Pump();
  }

  // The texts a search of `rows` rows shows, as the program words them.
  static std::vector<std::wstring> Texts(int rows) {
    std::vector<std::wstring> texts;
    std::wstring dots;
    for (int y = 0; y <= rows; y += kRowsPerReport) {
      AdvanceDots(dots);
      texts.push_back(ScanProgressText(ScanPercentage(y, rows), dots));
    }
    texts.push_back(status::kGuiFound);
    return texts;
  }

  double Measure(Floor& floor, const std::vector<std::wstring>& texts) {
    const std::uint64_t start = win32util::QpcMicros();
    floor.Find();
    for (const std::wstring& text : texts) {
      ::SetWindowTextW(text_, text.c_str());
      Pump();
    }
    return MsSince(start);
  }

 private:
  static void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }

  win32util::Window window_;
  HWND text_ = nullptr;
  win32util::Font font_;
};

// The real program beside the game, clicked as a user clicks it; its status line read with
// GetWindowTextW, which answers from the stored text without waiting for its UI thread.
class UserSearch {
 public:
  UserSearch() {
    program_ = e2e::Process::Start(win32util::BesideThisProgram(L"quillfen_fisher.exe"));
    main_ = e2e::WaitForMainWindow(program_, 10s);
    label_ = main_ != nullptr ? e2e::FindChild(main_, L"Static") : nullptr;
    if (label_ == nullptr)
      throw std::runtime_error("quillfen_fisher.exe showed no status line");
  }

  struct Seen {
    double searchMs = 0;  // from "Поиск GUI: 0%." to "GUI найден."
    double clickMs = 0;   // from the click to "GUI найден."
    int reports = 0;      // progress texts seen
  };

  // One start, timed from the click and from "Поиск GUI: 0%." to "GUI найден." (or
  // "Ловля...", should the poll miss the moment between), then the run stopped again. nullopt
  // when the search did not end in a hit. With a shot path, the screen is saved when the fifth
  // report is seen.
  std::optional<Seen> Measure(const std::wstring& shot) {
    const std::wstring first = status::kProgressPrefix + std::wstring(L"0%.");
    ClickFish();
    const std::uint64_t clicked = win32util::QpcMicros();
    Seen seen;
    int* reports = &seen.reports;
    std::uint64_t start = 0;
    std::wstring last;
    *reports = 0;
    bool shotTaken = shot.empty();
    const std::uint64_t deadline = win32util::QpcMicros() + 30'000'000;
    bool found = false;
    while (win32util::QpcMicros() < deadline) {
      wchar_t text[128] = {};
      ::GetWindowTextW(label_, text, 128);
      const std::uint64_t now = win32util::QpcMicros();
      if (start == 0 && first == text)
        start = now;
      if (start != 0 && last != text) {
        last = text;
        if (last.rfind(status::kProgressPrefix, 0) == 0)
          ++*reports;
        if (!shotTaken && *reports == 5) {
          shotTaken = true;
          e2e::SaveScreenshot(shot);
        }
      }
      if (start != 0 && (last == status::kGuiFound || last == status::kFishing)) {
        seen.searchMs = static_cast<double>(now - start) / 1000.0;
        seen.clickMs = static_cast<double>(now - clicked) / 1000.0;
        found = true;
        break;
      }
      if (last == status::kGuiNotFound || last == status::kNoGameWindow)
        break;
      ::SwitchToThread();
    }
    // Stopped the way a user stops it: a second click, then the stop text after 1.5 s.
    if (!e2e::WaitForStatus(main_, status::kFishing, 5s))
      return std::nullopt;
    ClickFish();
    if (!e2e::WaitForStatus(main_, status::kStopped, 5s) || !found)
      return std::nullopt;
    return seen;
  }

 private:
  void ClickFish() const {
    const POINT fish = e2e::ClientPoint(main_, 99, 50);
    e2e::Click(fish.x, fish.y);
  }

  e2e::Process program_;
  HWND main_ = nullptr;
  HWND label_ = nullptr;
};

int Run(const Settings& settings) {
  Win32Platform platform;
  const std::int32_t width = platform.GetSystemMetrics(win::kSmCxScreen);
  const std::int32_t height = platform.GetSystemMetrics(win::kSmCyScreen);

  // The client area covers the screen but for a margin and the taskbar; the signature sits
  // near its bottom, so every way reads nearly the whole screen, right of the simulator's
  // score box and left of the program's window, whose picture would otherwise light the probes
  // at 640 x 480 (and keep the previous run's worker in a click's five seconds of waits).
  gamesim::Options options;
  options.clientX = 8;
  options.clientY = 32;
  options.clientWidth = width - 16;
  options.clientHeight = height - 32 - 28;
  options.signatureX = options.clientWidth / 2 - 60;
  options.signatureY = options.clientHeight - 24;
  auto game = e2e::Simulator::Launch(options);
  game->SetAllProbesIdle();
  const auto gameWnd = reinterpret_cast<WindowHandle>(game->Window());
  const POINT expected = game->SignatureOnScreen();
  UserSearch user;

  std::printf("search bench: screen %d x %d, signature at (%ld, %ld), median of %d rounds\n", width,
              height, expected.x, expected.y, settings.rounds);

  bool failed = false;
  const auto check = [&](POINT hit, const char* way) {
    if (hit.x != expected.x || hit.y != expected.y) {
      std::printf("FAILED: %s found (%ld, %ld)\n", way, hit.x, hit.y);
      failed = true;
    }
  };

  Floor floor(game->Window(), game->ClientOnScreen());
  ReportFloor reportFloor;
  // The program's search reports every tenth row of the screen down to the hit, then shows
  // "GUI найден.".
  const std::vector<std::wstring> texts = ReportFloor::Texts(expected.y);
  const ScanRowHooks noHooks{[] { return false; }, [](std::int32_t) {}};

  std::vector<double> floorMs;
  std::vector<double> bandMs;
  std::vector<double> reportFloorMs;
  std::vector<double> userMs;
  std::vector<double> clickMs;
  std::vector<double> reportCounts;
  bool userFailed = false;
  // Round 0 is untimed. The ways alternate within each round, so a slow stretch of the shared
  // machine falls on all of them alike.
  for (int round = 0; round <= settings.rounds; ++round) {
    std::uint64_t start = win32util::QpcMicros();
    const POINT hit = floor.Find();
    const double floorTime = MsSince(start);
    check(hit, "the floor");

    start = win32util::QpcMicros();
    const ScanResult band = ScanForGui(platform, gameWnd, {0, 0, width, height}, noHooks);
    const double bandTime = MsSince(start);
    check(band.outcome == ScanOutcome::Found ? POINT{band.x, band.y} : POINT{-1, -1},
          "the band search");

    const double reportFloorTime = reportFloor.Measure(floor, texts);

    const std::optional<UserSearch::Seen> seen = user.Measure(round == 0 ? settings.shot : L"");
    if (!seen) {
      std::printf("FAILED: the program's search did not end in \"GUI найден.\"\n");
      userFailed = true;
    }
    if (round == 0)
      continue;
    floorMs.push_back(floorTime);
    bandMs.push_back(bandTime);
    reportFloorMs.push_back(reportFloorTime);
    if (seen) {
      userMs.push_back(seen->searchMs);
      clickMs.push_back(seen->clickMs);
      reportCounts.push_back(seen->reports);
    }
  }

  const double floorMedian = Median(floorMs);
  const double band = Median(bandMs);
  const double withReports = Median(reportFloorMs);
  std::printf("  floor: one copy and the scan of its pixels  %8.1f ms\n", floorMedian);
  std::printf("  band search                                 %8.1f ms\n", band);
  std::printf("  floor with reports: and %3zu plain texts     %8.1f ms\n", texts.size(),
              withReports);
  char userText[32] = "-";
  char userRatio[32] = "-";
  char userReportRatio[32] = "-";
  char clickText[32] = "-";
  if (!userFailed && !userMs.empty()) {
    const double seen = Median(userMs);
    const double click = Median(clickMs);
    std::printf("  as the user sees it                         %8.1f ms, %.0f reports seen\n", seen,
                Median(reportCounts));
    std::printf("  from the click to \"GUI найден.\"            %8.1f ms\n", click);
    std::snprintf(userText, sizeof userText, "%.1f", seen);
    std::snprintf(userRatio, sizeof userRatio, "%.2f", seen / floorMedian);
    std::snprintf(userReportRatio, sizeof userReportRatio, "%.2f", seen / withReports);
    std::snprintf(clickText, sizeof clickText, "%.0f", click);
  }
  std::printf(
      "size %dx%d floor_ms %.1f band_ms %.1f reports_floor_ms %.1f user_ms %s click_ms %s "
      "band/floor %.2f user/floor %s user/reports_floor %s\n",
      width, height, floorMedian, band, withReports, userText, clickText, band / floorMedian,
      userRatio, userReportRatio);
  return failed || userFailed ? 1 : 0;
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
