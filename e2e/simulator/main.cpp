// The game simulator's entry: a window titled "GameClient" for the tool to fish on, either
// the autonomous demo (no arguments) or driven by an end-to-end test. Windows-only,
// simulator side.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "protocol/simulator_options.h"
#include "simulator/simulator_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // __wargv[0] is the program.
  const gamesim::Options options =
      gamesim::ParseArguments(std::vector<std::wstring>(__wargv + 1, __wargv + __argc));
  gamesim::SimulatorWindow window(options);
  if (!window.Create(instance))
    return 1;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
