// The game simulator's entry: a window titled "GameClient" for the tool to fish on, either
// the autonomous demo (no arguments) or driven by an end-to-end test. Windows-only,
// simulator side.
#include <windows.h>

#include <cstdlib>

#include "simulator/options.h"
#include "simulator/simulator_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const sim::Options options = sim::ParseOptions(__argc, __wargv);
  sim::SimulatorWindow window(options);
  if (!window.Create(instance))
    return 1;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
