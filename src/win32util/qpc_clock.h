// The performance counter in microseconds: one system-wide monotonic clock, so times taken in
// different processes compare directly.
#pragma once

#include <windows.h>

#include <cstdint>

namespace win32util {

inline std::uint64_t QpcMicros() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER counter;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  // Whole seconds and the remainder apart, so the product cannot overflow.
  return static_cast<std::uint64_t>(counter.QuadPart / frequency.QuadPart * 1000000 +
                                    counter.QuadPart % frequency.QuadPart * 1000000 /
                                        frequency.QuadPart);
}

}  // namespace win32util
