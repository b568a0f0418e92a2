// Popup menus of any process: wait for one to show or go, and choose an item with the real
// pointer. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>

#include "driver/input.h"

namespace e2e {

// The visible popup menu window (class "#32768") of any process; nullptr when none shows
// within the timeout.
HWND WaitForPopupMenu(std::chrono::milliseconds timeout);
// Waits until no popup menu is visible.
bool WaitForNoPopupMenu(std::chrono::milliseconds timeout);
// Clicks the middle of item `index` of a visible menu of `itemCount` text items of equal
// height, with either button.
void ChooseMenuItem(HWND menu, int index, int itemCount, Button button = Button::Left);

}  // namespace e2e
