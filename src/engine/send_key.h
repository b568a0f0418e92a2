// The keyboard injection SendKey: one key event into the system's input stream. Portable C++,
// engine side of the seam.
#pragma once

#include <cstdint>

#include "engine/platform.h"

// Injects one keyboard event: the low byte of VK and of its scan code; Flags on a key-down,
// KEYEVENTF_KEYUP alone on a key-up. Worker thread (through the input gate).
void SendKey(Platform& platform, std::uint32_t VK, std::uint32_t Flags, bool Up);
