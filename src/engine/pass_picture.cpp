// The probes' rectangle and the pass's one copy of it. Portable C++, engine side of the seam.
#include "engine/pass_picture.h"

#include <algorithm>
#include <cstddef>
#include <limits>

WindowRect ProbeRectangle(const FishingState& state) {
  WindowRect rect{
      std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
      std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
  for (const TProbe& probe : state.Probes) {
    const std::int32_t x = probe.X - state.GameClientArea.left;
    const std::int32_t y = probe.Y - state.GameClientArea.top;
    rect.left = std::min(rect.left, x);
    rect.top = std::min(rect.top, y);
    rect.right = std::max(rect.right, x + 1);
    rect.bottom = std::max(rect.bottom, y + 1);
  }
  return rect;
}

bool PassPicture::Take(ScreenCapture& capture, const FishingState& state, const WindowRect& areaNow,
                       const WindowRect& virtualScreen) {
  // The rectangle where the client area lies now (the probes follow the window), cut to the
  // virtual screen: Wine reads a window DC's point off the screen as CLR_INVALID while a
  // BitBlt gives black there, and a BitBlt from the screen's DC that reaches past its edge
  // copies nothing at all.
  const WindowRect rect = ProbeRectangle(state);
  corner_ = {areaNow.left, areaNow.top};
  copied_ = {std::max(rect.left + corner_.x, virtualScreen.left),
             std::max(rect.top + corner_.y, virtualScreen.top),
             std::min(rect.right + corner_.x, virtualScreen.right),
             std::min(rect.bottom + corner_.y, virtualScreen.bottom)};
  if (copied_.left >= copied_.right || copied_.top >= copied_.bottom) {
    copied_ = {};  // nothing of it on the screen: every probe reads CLR_INVALID
    return true;
  }
  const std::int32_t width = copied_.right - copied_.left;
  const std::int32_t rows = copied_.bottom - copied_.top;
  pixels_.resize(static_cast<std::size_t>(width) * rows);
  return capture.CaptureBandAt(areaNow, copied_.left, copied_.top, width, rows, pixels_.data());
}

ColorRef PassPicture::At(const FishingState& state, const TProbe& probe) const {
  const std::int32_t x = probe.X - state.GameClientArea.left + corner_.x;
  const std::int32_t y = probe.Y - state.GameClientArea.top + corner_.y;
  if (x < copied_.left || x >= copied_.right || y < copied_.top || y >= copied_.bottom)
    return CLR_INVALID;
  const std::size_t row = static_cast<std::size_t>(y - copied_.top);
  return pixels_[row * (copied_.right - copied_.left) + (x - copied_.left)];
}
