// The run command's pilot: on a headless Wine desktop it clicks the fishing button for the
// user, fishes for a while, then reports the status texts it saw (each as
// "status[kName]: words", the name as in engine/status_texts.h) and the catches the game
// simulator counted, and saves a screenshot. Windows-only, test side.
//
//   run_pilot.exe [--seconds N] [--screenshot PATH.bmp]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/text.h"
#include "engine/status_texts.h"
#include "protocol/simulator_protocol.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Wine hands a console program's stdout to the Linux side as bytes: write UTF-8.
void Say(const std::wstring& line) {
  const std::string bytes = e2e::ToUtf8(line + L"\n");
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::wstring Seconds(Clock::duration elapsed) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%6.1f s", std::chrono::duration<double>(elapsed).count());
  return text;
}

// Every status text under its name in engine/status_texts.h. The pilot reports a status by
// its name beside its words, and scripts read the name: a text's words may change, its name
// stays (and renaming it fails this file's build).
struct NamedStatus {
  const wchar_t* name;
  const wchar_t* text;
};
constexpr NamedStatus kNamedStatuses[] = {
    {L"kStopped", status::kStopped},
    {L"kNoGameWindow", status::kNoGameWindow},
    {L"kSearching", status::kSearching},
    {L"kGuiNotFound", status::kGuiNotFound},
    {L"kGuiFound", status::kGuiFound},
    {L"kFishing", status::kFishing},
    {L"kWorkerFailed", status::kWorkerFailed},
    {L"kGameElevated", status::kGameElevated},
    {L"kWaitingForGame", status::kWaitingForGame},
    {L"kWaitingForPointer", status::kWaitingForPointer},
    {L"kGameNotResponding", status::kGameNotResponding},
    {L"kGuiNotWhole", status::kGuiNotWhole},
    {L"kModifierHeld", status::kModifierHeld},
    {L"kGameInMenu", status::kGameInMenu},
    {L"kUserBusy", status::kUserBusy},
    {L"kTimeUp", status::kTimeUp},
    {L"kRunFailed", status::kRunFailed},
};

// The name of a status text; the search's progress is its prefix's ("Поиск GUI: 40%..").
std::wstring NameOf(const std::wstring& text) {
  for (const NamedStatus& status : kNamedStatuses) {
    if (text == status.text)
      return status.name;
  }
  if (text.starts_with(status::kProgressPrefix))
    return L"kProgressPrefix";
  return L"?";
}

// Polls the status line and reports every change, until done() or the time is up.
class StatusWatch {
 public:
  StatusWatch(HWND main, Clock::time_point start) : main_(main), start_(start) {}

  void For(std::chrono::milliseconds duration, const std::function<bool()>& done = {}) {
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
      Poll();
      if (done && done())
        return;
      e2e::PumpFor(50ms);
    }
    Poll();
  }
  const std::wstring& Current() const { return last_; }
  // Every text seen, in order, for a failure report.
  std::wstring History() const {
    std::wstring all;
    for (const std::wstring& seen : seen_)
      all += (all.empty() ? L"" : L" -> ") + seen;
    return all;
  }

 private:
  void Poll() {
    const std::wstring text = e2e::StatusText(main_);
    if (text == last_)
      return;
    last_ = text;
    seen_.push_back(text);
    Say(L"  " + Seconds(Clock::now() - start_) + L"  status[" + NameOf(text) + L"]: " + text);
  }

  HWND main_;
  Clock::time_point start_;
  std::wstring last_ = L"\x1";  // matches no status, so the first poll reports
  std::vector<std::wstring> seen_;
};

// The run is on: fishing, or waiting for the game with the status saying why.
bool RunOn(const std::wstring& status) {
  return status == status::kFishing || status == status::kWaitingForGame ||
         status == status::kWaitingForPointer || status == status::kGameNotResponding ||
         status == status::kGuiNotWhole || status == status::kModifierHeld ||
         status == status::kGameInMenu || status == status::kUserBusy;
}

int Fail(const std::wstring& why, const StatusWatch& watch) {
  Say(L"pilot: FAILED: " + why);
  Say(L"pilot: statuses seen: " + watch.History());
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int seconds = 60;
  std::wstring screenshot;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::wcscmp(argv[i], L"--seconds") == 0)
      seconds = static_cast<int>(std::wcstol(argv[i + 1], nullptr, 10));
    if (std::wcscmp(argv[i], L"--screenshot") == 0)
      screenshot = argv[i + 1];
  }

  const HWND game = e2e::FindTopWindow(nullptr, gamesim::kWindowTitle, 30s);
  const HWND main = e2e::FindTopWindow(L"TfMain", nullptr, 30s);
  if (game == nullptr || main == nullptr) {
    Say(game == nullptr ? L"pilot: no game window \"GameClient\" came up"
                        : L"pilot: quillfen_fisher.exe showed no window");
    return 1;
  }
  Say(L"pilot: the program's window: \"" + e2e::WindowText(main) + L"\"");
  const auto start = Clock::now();
  StatusWatch watch(main, start);
  watch.For(500ms);

  Say(L"pilot: clicking the fishing button");
  const POINT button = e2e::ClientPoint(main, 99, 50);
  e2e::Click(button.x, button.y);
  // The pointer rests on the game, as a user's would while it fishes; the worker's double
  // clicks land where it is. Wine quirk: the program reads the click late and can put the
  // pointer back on the button then, which GetCursorPos does not show, so the pointer is
  // placed again and again until the run is on.
  const RECT client = e2e::ClientRectOnScreen(game);
  const POINT onGame{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  watch.For(30s, [&] {
    e2e::MovePointer(onGame.x, onGame.y);
    return watch.Current() == status::kFishing;
  });
  if (watch.Current() != status::kFishing)
    return Fail(L"the run did not start", watch);
  e2e::MovePointer(onGame.x, onGame.y);

  const e2e::SimScore before = e2e::ReadScore(game);
  const auto fishingFrom = Clock::now();
  auto caught = [&] { return e2e::CatchCount(game) - before.caught; };
  Say(L"pilot: fishing for " + std::to_wstring(seconds) + L" s");
  watch.For(std::chrono::seconds(seconds), [&] { return !RunOn(watch.Current()); });
  // A run that has caught nothing yet gets up to a minute for its first fish.
  if (RunOn(watch.Current()) && caught() <= 0) {
    watch.For(
        std::chrono::duration_cast<std::chrono::milliseconds>(fishingFrom + 60s - Clock::now()),
        [&] { return !RunOn(watch.Current()) || caught() > 0; });
  }
  const bool stoppedByItself = !RunOn(watch.Current());
  const e2e::SimScore after = e2e::ReadScore(game);
  const int catches = after.caught - before.caught;
  const int losses = after.lost - before.lost;

  if (!screenshot.empty()) {
    Say(e2e::SaveScreenshot(screenshot) ? L"pilot: screenshot " + screenshot
                                        : L"pilot: the screenshot could not be written");
  }
  if (stoppedByItself)
    return Fail(L"the run ended before the pilot stopped it", watch);

  Say(L"pilot: clicking the fishing button again to stop");
  e2e::Click(button.x, button.y);
  watch.For(10s, [&] { return watch.Current() == status::kStopped; });

  wchar_t rate[32] = L"-";
  if (catches + losses > 0)
    std::swprintf(rate, 32, L"%.0f %%", 100.0 * catches / (catches + losses));
  Say(L"pilot: during the run the simulator counted caught " + std::to_wstring(catches) +
      L", lost " + std::to_wstring(losses) + L", catch rate " + rate);
  if (catches <= 0)
    return Fail(L"the run caught nothing in a minute", watch);
  if (watch.Current() != status::kStopped)
    return Fail(L"the run did not stop when asked", watch);
  return 0;
}
