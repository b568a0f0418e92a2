// quillfen_check: the program a user runs when quillfen_fisher says "Не найден GUI!". It finds
// the game window as the fisher does, captures its client area as the fisher's search does,
// searches it for the signature with a tolerance, names the likely cause, predicts what the
// worker would do, and saves the marked capture beside itself. Exit code 0 when the signature
// is there exactly, 1 when not, 2 when there is no game window. Windows-only.
#include <windows.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "companion/check_text.h"
#include "companion/console_text.h"
#include "companion/folder_access.h"
#include "companion/integrity_text.h"
#include "companion/marked_capture.h"
#include "companion/png_file.h"
#include "companion/window_facts.h"
#include "engine/dpi_scope.h"
#include "engine/game_window.h"
#include "engine/gui_match.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_screen_capture.h"
#include "win32util/program_path.h"

namespace {

constexpr int kFoundExactly = 0;
constexpr int kNotFound = 1;
constexpr int kNoGameWindow = 2;

// The rows of the screen the client area covers, the virtual screen's whole width, through
// one capture session as the fisher's search reads them: CLR_INVALID outside the client area.
struct Capture {
  std::vector<ColorRef> pixels;
  CapturedArea area;
};

std::optional<Capture> CaptureClient(const WindowFacts& facts) {
  const RECT visible = facts.VisibleClient();
  const std::int32_t rows = visible.bottom - visible.top;
  const RECT& screen = facts.virtualScreen;
  const std::int32_t width = screen.right - screen.left;
  if (rows <= 0 || width <= 0)
    return std::nullopt;
  const auto session = BeginWin32ScreenCapture(reinterpret_cast<WindowHandle>(facts.window));
  if (!session)
    return std::nullopt;
  Capture capture;
  capture.pixels.resize(static_cast<std::size_t>(width) * rows);
  if (!session->CaptureBand(screen.left, visible.top, width, rows, capture.pixels.data()))
    return std::nullopt;
  capture.area = {capture.pixels.data(), screen.left, visible.top, width, rows};
  return capture;
}

int Check() {
  Win32Platform platform;
  SayFinding(L"quillfen_check: проверка окна игры и интерфейса рыбалки.",
             L"quillfen_check: a check of the game window and the fishing interface.");
  SayLine(L"");
  // The lookup of the fisher itself: the game window in front, else the first of the title.
  const HWND game = reinterpret_cast<HWND>(FindGameWindow(platform));
  if (game == nullptr) {
    SayNoWindow();
    return kNoGameWindow;
  }
  // Measured and captured in the game window's own DPI awareness, as the fisher's search
  // reads it: the screen size, the client area and the pixels then agree whatever the game
  // declares. Where the awareness cannot be read nothing is switched.
  const DpiAwarenessScope gameDpi(
      platform, platform.GetWindowDpiAwarenessContext(reinterpret_cast<WindowHandle>(game)));
  const WindowFacts facts = GatherWindowFacts(game);
  SayWindowFacts(facts);
  SayIntegrityLevels(game);
  SayLine(L"");

  if (facts.minimised || facts.ClientWidth() <= 0 || facts.ClientHeight() <= 0 ||
      facts.VisibleClient().right <= facts.VisibleClient().left) {
    SayNothingToCapture(facts);
    return kNotFound;
  }
  const std::optional<Capture> capture = CaptureClient(facts);
  if (!capture) {
    SayCaptureFailed();
    return kNotFound;
  }
  const RECT visible = facts.VisibleClient();
  SayCaptured(visible);

  const GuiMatchReport report = MatchGui(capture->area);
  if (report.best.empty()) {
    SayTooNarrow();
    return kNotFound;
  }
  SayBestPlaces(report);
  SayElements(report.best.front());
  SayCause(report, facts);
  const GuiCandidate& best = report.best.front();
  const ProbePrediction prediction =
      PredictProbes(platform, reinterpret_cast<WindowHandle>(game), best.x, best.y);
  SayPrediction(best, prediction);
  SayLine(L"");

  const Picture picture =
      MarkCapture(capture->area, {visible.left, visible.top, visible.right, visible.bottom}, &best,
                  &prediction);
  const std::wstring path = win32util::BesideThisProgram(L"quillfen_check.png");
  std::wstring error;
  if (WritePng(path, picture, &error)) {
    SayPictureSaved(path, picture);
  } else if (const std::wstring folder = FolderOf(path); !FolderTakesNewFiles(folder)) {
    SayFolderReadOnly(folder);
  } else {
    SayPictureFailed(path, error);
  }
  return report.cause == GuiMismatch::Exact ? kFoundExactly : kNotFound;
}

}  // namespace

int wmain() {
  int code = kNotFound;
  try {
    code = Check();
  } catch (const std::exception& failure) {
    // Out of memory for a capture is the one failure left; the findings so far stand.
    SayFinding(L"Проверка прервана: " + Widen(failure.what()),
               L"The check stopped: " + Widen(failure.what()));
  }
  WaitForEnterIfOwnConsole();
  return code;
}
