// The fishing worker TFishing and the keyboard injection SendKey. Portable C++, engine side
// of the seam.
#pragma once

#include <cstdint>

#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/platform.h"
#include "engine/probe_ladder.h"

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

  // The thread body: passes while FishingActive is set. Runs on the calling thread.
  void Execute();

 private:
  // One pass; false when Escape ended the worker inside it.
  bool RunPass();
  // The action of a ladder step that fired; false when Escape ended the worker inside it.
  bool Act(ProbeAction action);
  // The double click, then `waits` waits of 500 ms, each followed by an Escape test. False
  // when Escape ended the worker.
  bool DoubleClickAndWait(void (TFishing::*doubleClick)(), int waits);
  bool StopRequested();
  void ShowStoppedStatus();
  void LeftDoubleClick();
  void RightDoubleClick();
  void DoubleClick(std::uint32_t downFlag, std::uint32_t upFlag);
  void PressKey(std::uint16_t K);
  ColorRef Read(const TProbe& probe);

  Platform& platform_;
  FishingUi& ui_;
  FishingState& state_;
};
