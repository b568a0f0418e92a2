// The tray icon's left click, decided at its release. Portable C++.
#include "engine/tray_click.h"

#include <cstdlib>
#include <utility>

namespace {

bool Inside(ScreenPoint at, const WindowRect& rect) {
  return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
}

}  // namespace

void TrayLeftClick::Press(ScreenPoint at) {
  press_ = at;
}

bool TrayLeftClick::Release(ScreenPoint at, const std::optional<WindowRect>& icon,
                            ScreenPoint doubleClick, Busy now) {
  const std::optional<ScreenPoint> press = std::exchange(press_, std::nullopt);
  if (!press)
    return false;
  const bool nearPress = std::abs(at.x - press->x) <= doubleClick.x / 2 &&
                         std::abs(at.y - press->y) <= doubleClick.y / 2;
  if (!nearPress && !(icon && Inside(at, *icon)))
    return false;
  held_ = Meaning{now};
  return true;
}

void TrayLeftClick::Drop() {
  press_.reset();
  held_.reset();
}

bool TrayLeftClick::CarryOut(Busy now) {
  const std::optional<Meaning> meaning = std::exchange(held_, std::nullopt);
  if (!meaning)
    return false;
  return meaning->stops == now;
}
