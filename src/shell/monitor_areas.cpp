// The monitors' work areas, through EnumDisplayMonitors.
#include "shell/monitor_areas.h"

#include <windows.h>

#include <algorithm>

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfoW(monitor, &info))
    return TRUE;
  const RECT& m = info.rcMonitor;
  const RECT& w = info.rcWork;
  placement::Rect area{std::max(m.left, w.left), std::max(m.top, w.top), std::min(m.right, w.right),
                       std::min(m.bottom, w.bottom)};
  if (area.left >= area.right || area.top >= area.bottom)
    area = placement::Rect{m.left, m.top, m.right, m.bottom};
  reinterpret_cast<std::vector<placement::Rect>*>(areas)->push_back(area);
  return TRUE;
}

}  // namespace

std::vector<placement::Rect> MonitorWorkAreas() {
  std::vector<placement::Rect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&areas));
  if (areas.empty()) {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    areas.push_back(placement::Rect{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                    top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)});
  }
  return areas;
}
