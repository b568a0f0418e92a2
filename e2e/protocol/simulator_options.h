// How the game simulator is started: one type for both sides. The driver writes it as the
// simulator's command line, the simulator reads it back. Windows-only.
#pragma once

#include <string>
#include <vector>

namespace gamesim {

enum class Mode {
  kTest,        // shows only what the test sets
  kDemo,        // plays the minigame by itself
  kBystander,   // a plain window titled "Bystander" that only records its input (no scene, no
                // score), standing for any other program on the desktop
  kGameLayout,  // as kTest, but the interface is the game's own layout (protocol/game_layout.h),
                // drawn without the probe table, and the test sets its elements' states
};

struct Options {
  Mode mode = Mode::kTest;
  std::wstring channel = {};  // the driver's shared memory; empty: none
  // Screen position of the client area's top-left corner, and the client size.
  int clientX = 120;
  int clientY = 80;
  int clientWidth = 640;
  int clientHeight = 400;
  // Client position of the signature's first pixel.
  int signatureX = 200;
  int signatureY = 220;
  // Added to every channel of the signature's colours (held in 0..255), as a colour filter
  // between the game and the screen would; the probes keep their colours.
  int signatureShift = 0;
  unsigned seed = 0;  // the demo's random delays; 0: from the clock
};

// "--test | --demo | --bystander | --game-layout, --channel NAME, --client X Y W H,
// --signature X Y, --signature-shift N, --seed N", every field written.
std::vector<std::wstring> ToArguments(const Options& options);
// The reverse. Unknown or malformed arguments are ignored, so the simulator always comes up;
// a command line without a mode is the demo, so the simulator started by hand plays.
Options ParseArguments(const std::vector<std::wstring>& args);

}  // namespace gamesim
