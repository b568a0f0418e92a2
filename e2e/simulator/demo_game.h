// The demo's minigame: casting, waiting for a bite, answering the key prompts, bait, a net
// that fills up, and now and then a fish that gets away by chance. It turns the player's input
// and the passing time into probe colours. Windows-only (COLORREF, virtual keys), simulator side.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "simulator/scene.h"

namespace gamesim {

class DemoGame {
 public:
  explicit DemoGame(unsigned seed);

  // Player input, with the time in milliseconds.
  void LeftDoubleClick(std::uint64_t now);
  void RightDoubleClick(std::uint64_t now);
  void KeyDown(WORD vk, std::uint64_t now);
  // Lets time pass: bites come, prompts time out.
  void Tick(std::uint64_t now);

  // Writes the probe colours and the caption into the scene.
  void Show(Scene& scene) const;
  int Caught() const { return caught_; }
  int Lost() const { return lost_; }

 private:
  enum class Phase { LineOut, Waiting, Fighting };
  void StartFight(std::uint64_t now);
  void EndFight(bool caught);

  std::mt19937 random_;
  Phase phase_ = Phase::LineOut;
  bool bait_ = true;
  bool netFull_ = false;
  int inNet_ = 0;
  std::uint64_t deadline_ = 0;  // the bite while waiting, the prompt's end while fighting
  std::vector<WORD> prompts_;   // keys still to answer, the current one first
  bool escapes_ = false;        // this fish gets away at its last prompt
  int caught_ = 0;
  int lost_ = 0;
};

}  // namespace gamesim
