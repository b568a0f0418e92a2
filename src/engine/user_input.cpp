// The user's own input and the run's pause for it. Portable C++.
#include "engine/user_input.h"

bool UserInputWatch::Busy(Platform& platform) {
  std::uint32_t last = 0;
  if (!platform.GetLastUserInputTick(&last))
    return false;
  // A difference of 32-bit ticks, so a wrap of the tick count changes nothing.
  const auto now = static_cast<std::uint32_t>(platform.GetTickCount64());
  return now - last < kQuietMs;
}
