// The program under test: quillfen_fisher.exe started for one test (with the game simulator
// when asked), its main window and status line, and its help window. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>

#include "driver/input.h"
#include "driver/process.h"
#include "driver/simulator.h"

namespace e2e {

// The main window of a running quillfen_fisher.exe (its caption), waiting up to the timeout.
HWND WaitForMainWindow(const Process& program, std::chrono::milliseconds timeout);

// The status line's text: the main window's child "Static" that carries text. Read with
// GetWindowTextW, which for another process's window returns the stored text without sending
// WM_GETTEXT, so it answers at once while the program's UI thread sleeps inside a handler.
std::wstring StatusText(HWND mainWindow);
bool WaitForStatus(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds timeout);
// Watches the status line for the whole duration; false as soon as it shows another text,
// which then lands in *other.
bool StatusStaysFor(HWND mainWindow, const std::wstring& text, std::chrono::milliseconds duration,
                    std::wstring* other = nullptr);

// The program's help window (class "TfHelper"), shown or hidden; nullptr when none exists
// within the timeout.
HWND FindHelpWindow(DWORD processId, std::chrono::milliseconds timeout);
// The help window's text box (its EDIT child).
HWND HelpMemo(HWND helpWindow);

// quillfen_fisher.exe for one test, optionally beside the game simulator (started first, all
// probes idle, so a run starts and then asks nothing of the tool). Both processes end with the
// session, however the test ends.
class FisherSession {
 public:
  enum class Game { kNone, kPresent };
  // Throws std::runtime_error when a program does not start or show its window.
  explicit FisherSession(Game game = Game::kNone);

  HWND Main() const { return main_; }
  Process& Program() { return program_; }
  Simulator* GameWindow() { return game_.get(); }

  // Clicks a client point of the main window.
  void ClickClient(int x, int y, Button button = Button::Left) const;
  // The fishing button: starts or ends a run.
  void ClickFishingButton() const;

  // Presses and releases `button` over the minimise zone and waits until the main window is
  // hidden; false when it stays shown.
  bool ClickMinimiseZone(Button button = Button::Left) const;

 private:
  std::unique_ptr<Simulator> game_;
  Process program_;
  HWND main_ = nullptr;
};

}  // namespace e2e
