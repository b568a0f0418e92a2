// The probes relative to the game's client area, and the search of a resized one. Portable
// C++, engine side of the seam.
#include "engine/probe_follow.h"

#include <optional>

#include "engine/gui_locator.h"
#include "engine/probes.h"
#include "engine/screen_geometry.h"
#include "engine/uModul.h"

void RecordClientArea(Platform& platform, FishingState& state) {
  state.GameClientArea = ClientAreaOnScreen(platform, state.GameWnd).value_or(WindowRect{});
}

void TakeProbes(Platform& platform, FishingState& state, std::int32_t x, std::int32_t y) {
  FillProbes(state, x, y);
  RecordClientArea(platform, state);
}

ColorRef ReadProbe(Platform& platform, const FishingState& state, const TProbe& probe,
                   std::optional<ScreenPoint> clientCorner) {
  const ScreenPoint client{probe.X - state.GameClientArea.left, probe.Y - state.GameClientArea.top};
  if (clientCorner)
    return GetGameClientPixelAt(platform, state.GameWnd, client, *clientCorner);
  return GetGameClientPixel(platform, state.GameWnd, client);
}

bool ProbesInSight(Platform& platform, const FishingState& state,
                   const std::optional<WindowRect>& area, const WindowRect& screen) {
  if (!area)
    return true;
  auto inside = [](const WindowRect& rect, std::int64_t x, std::int64_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  };
  for (const ProbeRow& row : kProbeTable) {
    // The probe's point of the client area, where that area lies now.
    const TProbe& probe = state.Probe(row.id);
    const std::int64_t x = std::int64_t{probe.X} - state.GameClientArea.left + area->left;
    const std::int64_t y = std::int64_t{probe.Y} - state.GameClientArea.top + area->top;
    // A minimised window's empty client area holds no probe, yet it is no interface out of
    // sight: asked only then, since the answer is a round trip to the game's process.
    if (!inside(*area, x, y) || !inside(screen, x, y))
      return platform.IsIconic(state.GameWnd);
  }
  return true;
}

ClientAreaCheck CheckClientArea(Platform& platform, FishingState& state) {
  // Only the size is compared, so one GetClientRect answers a pass whose window kept its size:
  // each call on another process's window is a round trip under Wine 8 (about 70 us).
  WindowRect now;
  if (!platform.GetClientRect(state.GameWnd, &now) || SameSize(now, state.GameClientArea))
    return ClientAreaCheck::Unchanged;
  // A minimised window has an empty client area; it comes back at its own size.
  if (platform.IsIconic(state.GameWnd))
    return ClientAreaCheck::Unchanged;
  const ScanRowHooks quiet{[] { return false; }, [](std::int32_t) {}};
  const ScanResult found = ScanForGui(platform, state.GameWnd, VirtualScreen(platform), quiet);
  if (found.outcome != ScanOutcome::Found)
    return ClientAreaCheck::Lost;
  TakeProbes(platform, state, found.x, found.y);
  return ClientAreaCheck::FoundAgain;
}
