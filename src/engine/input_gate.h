// The one way the worker's input leaves the program: it knows what the worker holds down, and
// lets the program's exit wait for an action in progress, end it itself, and release what is
// still down. Portable C++, engine side of the seam.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/platform.h"
#include "engine/probe_id.h"

class InputGate {
 public:
  // How many keys may be down at once: each probe sends at most one key, so a probe with a
  // new key grows the room with it; the probe table asserts that its keys fit.
  static constexpr std::size_t kKeyCapacity = kProbeCount;

  // Opens one input action (a double click, a key tap or press); false, and the action must
  // send nothing, once the exit has begun. Worker thread.
  bool BeginAction();
  // Ends the action BeginAction opened. Worker thread.
  void EndAction();
  // How many actions BeginAction has let go since the program started: the ones sent to the
  // game, withheld ones never opening one. Any thread.
  std::uint64_t ActionsSent() const;

  // One mouse_event at the pointer, or one SendKey; dropped once the exit has closed the gate.
  // Worker thread.
  void Mouse(Platform& platform, std::uint32_t flags);
  void Key(Platform& platform, std::uint16_t virtualKey, bool up);
  // One absolute pointer move to normalised (dx, dy) over the virtual screen; dropped as the
  // others. Worker thread.
  void MovePointer(Platform& platform, std::uint32_t dx, std::uint32_t dy);

  // A key-up, of SendKey's shape, for every key still down, in the order they went down.
  // Worker thread.
  void ReleaseKeys(Platform& platform);

  // The program's exit: no new action may begin; an action in progress gets up to grace to
  // end, after which the button it holds is released here; then every key still down is
  // released and nothing more goes out. UI thread.
  void Close(Platform& platform, std::chrono::milliseconds grace);

 private:
  void ReleaseKeysLocked(Platform& platform);

  mutable std::mutex mutex_;
  std::condition_variable actionEnded_;
  bool exiting_ = false;
  bool closed_ = false;
  bool inAction_ = false;
  std::uint64_t actionsSent_ = 0;
  std::uint32_t pendingButtonUp_ = 0;  // the up flag of a button left down; 0 when none
  // A key is listed once.
  std::array<std::uint16_t, kKeyCapacity> keysDown_{};
  std::size_t keysDownCount_ = 0;
};
