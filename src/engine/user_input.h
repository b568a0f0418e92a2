// Whether the user is giving input of their own (a key, a click, the pointer moved by more
// than a few pixels), so that the run holds its input until the user has been quiet for about
// a second. Portable C++, engine side of the seam; the worker's own. What counts as the user's
// input, and how the program's own events are told from it, is the Platform's
// GetLastUserInputTick (platform/win32/user_input_hook.h says how and why).
#pragma once

#include <cstdint>

#include "engine/platform.h"

class UserInputWatch {
 public:
  // How long the user's input must have been quiet before the run plays again.
  static constexpr std::uint32_t kQuietMs = 1000;

  // True while the user's last input lies within kQuietMs. Worker thread.
  static bool Busy(Platform& platform);

  // The platform's watch over the user's input, for the scope's life.
  class Scope {
   public:
    explicit Scope(Platform& platform) : platform_(platform) { platform_.WatchUserInput(true); }
    ~Scope() { platform_.WatchUserInput(false); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Platform& platform_;
  };
};
