// Where a window can be seen now: each monitor's work area, as the system tells it.
#pragma once

#include <vector>

#include "shell/placement.h"

// Each monitor's work area within the monitor's own rectangle: Wine leaves the work area stale
// after a display change (1280 x 1060 after 1920 x 1080 became 1280 x 720), the monitor's
// rectangle is not. Without an answer, the virtual screen.
std::vector<placement::Rect> MonitorWorkAreas();
