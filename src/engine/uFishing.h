// The fishing worker TFishing and the keyboard injection SendKey. Portable C++, engine side
// of the seam.
#pragma once

#include <cstdint>

#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/platform.h"

// Injects one keyboard event: the low byte of VK and of its scan code; Flags on a key-down,
// KEYEVENTF_KEYUP alone on a key-up. Worker thread.
void SendKey(Platform& platform, std::uint32_t VK, std::uint32_t Flags, bool Up);

class TFishing {
 public:
  TFishing(Platform& platform, FishingUi& ui, FishingState& state);

  // Starts one worker on a thread of its own, which frees it when it ends. Sets
  // state.WorkerRunning before the thread starts; the worker clears it as its last act.
  // False (and WorkerRunning clear) when no thread could be created.
  static bool Start(Platform& platform, FishingUi& ui, FishingState& state);

  // The thread body: passes while FishingActive is set, in the game window's DPI awareness.
  // Runs on the calling thread.
  void Execute();

 private:
  // One pass; false when Escape ended the worker inside it.
  bool RunPass();
  // When no earlier step acted and the probe differs: the double click, then `waits` waits of
  // 500 ms, each followed by an Escape test. False when Escape ended the worker.
  bool ClickStep(const TProbe& probe, void (TFishing::*doubleClick)(), int waits, bool& acted);
  bool StopRequested();
  void ShowStoppedStatus();
  void LeftDoubleClick();
  void RightDoubleClick();
  void DoubleClick(std::uint32_t downFlag, std::uint32_t upFlag);
  void PressKey(std::uint16_t K);
  bool Matches(const TProbe& probe);

  Platform& platform_;
  FishingUi& ui_;
  FishingState& state_;
};
