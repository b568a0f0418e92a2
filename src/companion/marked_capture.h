// The capture as a picture for the user: the part of it inside the game's client area, with
// the best signature place framed and each probe ringed. Portable C++.
#pragma once

#include <cstdint>

#include "companion/png_file.h"
#include "engine/gui_match.h"

// Colours of the marks (COLORREF layout), named in the check's output.
inline constexpr std::uint32_t kPlaceMark = 0xFF00FF;        // magenta frame: the best place
inline constexpr std::uint32_t kFirstProbeMark = 0x0000FF;   // red ring: the probe that acts first
inline constexpr std::uint32_t kFiringProbeMark = 0x00A5FF;  // orange ring: fires, but later
inline constexpr std::uint32_t kQuietProbeMark = 0x00FF00;   // green ring: would not act
inline constexpr std::uint32_t kUnreadableMark = 0x404040;

// Screen rectangle, right and bottom exclusive.
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The pixels of area inside crop, marked; best and prediction may be null.
Picture MarkCapture(const CapturedArea& area, const ScreenRect& crop, const GuiCandidate* best,
                    const ProbePrediction* prediction);
