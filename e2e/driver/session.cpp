// The program under test. Windows-only, test side.
#include "driver/session.h"

#include <stdexcept>

#include "driver/desktop.h"
#include "driver/wait.h"
#include "shell/branding.h"

namespace e2e {

HWND WaitForMainWindow(const Process& program, std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        // Checked again on each poll, because a window can exist before it is shown.
        found = FindProcessWindow(program.Id(), nullptr, branding::kCaption);
        return found != nullptr && ::IsWindowVisible(found);
      },
      timeout);
  return found;
}

std::wstring StatusText(HWND mainWindow) {
  std::wstring text;
  // Returning true moves on to the next child and false stops, so the first Static with text wins
  // and empty ones are passed over.
  ForEachWindow(mainWindow, [&](HWND child) {
    // Holds 255 characters and the null; longer text is cut, and then would not equal the full
    // text in WaitForStatus.
    wchar_t shown[256] = {};
    if (!ClassIs(child, L"Static") || ::GetWindowTextW(child, shown, 256) == 0)
      return true;
    text = shown;
    return false;
  });
  return text;
}

bool WaitForStatus(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds timeout) {
  return WaitFor([&] { return StatusText(mainWindow) == text; }, timeout);
}

bool StatusStaysFor(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds duration,
                    std::wstring* other) {
  std::wstring seen;
  // Waits for the opposite of what is wanted: a different text ends the wait early, and running
  // into the timeout is the success case. An empty status line counts as a change too, unless text
  // is empty.
  const bool changed = WaitFor(
      [&] {
        seen = StatusText(mainWindow);
        return seen != text;
      },
      duration);
  if (changed && other != nullptr)
    *other = seen;
  return !changed;
}

HWND FindHelpWindow(DWORD processId, std::chrono::milliseconds timeout) {
  return FindProcessWindow(processId, L"TfHelper", nullptr, timeout);
}

HWND HelpMemo(HWND helpWindow) {
  return FindChild(helpWindow, L"Edit");
}

FisherSession::FisherSession(Game game) {
  // Done before anything starts, so that a pointer left by an earlier test does not hover over the
  // new windows.
  ParkPointer();
  if (game == Game::kPresent) {
    game_ = Simulator::Launch();
    game_->SetAllProbesIdle();
  }
  program_ = Process::Start(win32util::BesideThisProgram(L"quillfen_fisher.exe"));
  // If this fails and the constructor throws, the members already built are still destroyed, which
  // kills the program. Since program_ is declared after game_, it goes first and the simulator
  // outlives it.
  main_ = WaitForMainWindow(program_, std::chrono::seconds(10));
  if (main_ == nullptr)
    throw std::runtime_error("quillfen_fisher.exe showed no main window");
}

void FisherSession::ClickClient(int x, int y, Button button) const {
  // Converted to screen coordinates at each click, so the point stays right after the window has
  // moved.
  const POINT at = ClientPoint(main_, x, y);
  Click(at.x, at.y, button);
}

void FisherSession::ClickFishingButton() const {
  ClickClient(99, 50);
}

bool FisherSession::ClickMinimiseZone(Button button) const {
  // The zone spans client 163..177 x 6..20; its columns from 175 on lie under the close zone.
  ClickClient(168, 13, button);
  // The injected click is handled later by the other process, so the result is polled for up to
  // three seconds.
  return WaitFor([&] { return !::IsWindowVisible(main_); }, std::chrono::seconds(3));
}

}  // namespace e2e
