// The game simulator's command line. Windows-only, simulator side.
#pragma once

#include <string>

namespace sim {

struct Options {
  bool demo = true;        // no arguments: the autonomous minigame
  bool bystander = false;  // a plain recording window titled "Bystander" instead of the game
  std::wstring channel;    // shared memory of the e2e driver; empty: none
  int clientX = 120;
  int clientY = 80;
  int clientWidth = 640;
  int clientHeight = 400;
  int signatureX = 200;
  int signatureY = 220;
  int signatureShift = 0;  // added to every channel of the signature's colours, held in 0..255
  unsigned seed = 0;       // 0: from the clock
};

// Parses "--test | --demo | --bystander, --channel NAME, --client X Y W H, --signature X Y,
// --signature-shift N, --seed N". Unknown or malformed arguments are ignored, so the simulator
// always comes up.
Options ParseOptions(int argc, wchar_t** argv);

}  // namespace sim
