// Where the two windows go on the desktop: pure arithmetic, no OS header, so it is unit-tested
// natively. Shell side; the callers read the system metrics and the taskbar's rectangle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/platform.h"

namespace placement {

using Rect = WindowRect;

struct Point {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

// The main window beside the taskbar. A taskbar flush with the top or left screen edge has a
// zero top or left and leaves the window in the bottom-right corner; any other value, negative
// ones included, moves the window up or left by the taskbar's full height or width. No taskbar
// is an all-zero rectangle. desktopHeight is the virtual desktop's, screenWidth the primary
// screen's.
constexpr Point BesideTaskbar(Rect taskbar, std::int32_t desktopHeight, std::int32_t screenWidth,
                              std::int32_t width, std::int32_t height) {
  Point at;
  at.top = taskbar.top != 0 ? desktopHeight - height - (taskbar.bottom - taskbar.top)
                            : desktopHeight - height;
  at.left = taskbar.left != 0 ? screenWidth - width - (taskbar.right - taskbar.left)
                              : screenWidth - width;
  return at;
}

// Whether the window lies wholly inside the screen's rectangle (right and bottom exclusive).
constexpr bool WhollyInside(Rect window, Rect screen) {
  return window.left >= screen.left && window.top >= screen.top && window.right <= screen.right &&
         window.bottom <= screen.bottom;
}

// Whether every point of the window lies on one of the areas (each monitor's work area): a
// window may straddle two monitors, but not reach into a corner that no monitor shows, which
// the rectangle around them all would count in.
inline bool OnMonitors(Rect window, std::span<const Rect> areas) {
  std::vector<Rect> uncovered{window};
  for (const Rect& area : areas) {
    std::vector<Rect> rest;
    for (const Rect& piece : uncovered) {
      const Rect cut{std::max(piece.left, area.left), std::max(piece.top, area.top),
                     std::min(piece.right, area.right), std::min(piece.bottom, area.bottom)};
      if (cut.left >= cut.right || cut.top >= cut.bottom) {
        rest.push_back(piece);
        continue;
      }
      // What is left of the piece around the cut: the bands above and below it, and beside it.
      const Rect bands[] = {{piece.left, piece.top, piece.right, cut.top},
                            {piece.left, cut.bottom, piece.right, piece.bottom},
                            {piece.left, cut.top, cut.left, cut.bottom},
                            {cut.right, cut.top, piece.right, cut.bottom}};
      for (const Rect& band : bands) {
        if (band.left < band.right && band.top < band.bottom)
          rest.push_back(band);
      }
    }
    uncovered.swap(rest);
  }
  return uncovered.empty();
}

// Where the main window goes when the display or the work area has changed: one the program
// placed beside the taskbar (the user has not moved it since) goes there again, wherever the
// taskbar lies now; one the user moved stays, unless it is no longer wholly on the monitors,
// where part of it could not be reached.
inline std::optional<Point> BackOnScreen(Rect window, std::span<const Rect> monitors,
                                         Point besideTaskbar, bool placedBesideTaskbar) {
  if (!placedBesideTaskbar && OnMonitors(window, monitors))
    return std::nullopt;
  return besideTaskbar;
}

// A window of width x height centred on the virtual desktop (left, top, width, height), each
// half rounded down on its own, and kept from starting left of or above the desktop.
constexpr Point CentredOnDesktop(std::int32_t desktopLeft, std::int32_t desktopTop,
                                 std::int32_t desktopWidth, std::int32_t desktopHeight,
                                 std::int32_t width, std::int32_t height) {
  Point at{desktopLeft + desktopWidth / 2 - width / 2, desktopTop + desktopHeight / 2 - height / 2};
  if (at.left < desktopLeft)
    at.left = desktopLeft;
  if (at.top < desktopTop)
    at.top = desktopTop;
  return at;
}

}  // namespace placement
