// Popup menus seen from a test. Windows-only, test side.
#include "driver/menu.h"

#include "driver/desktop.h"
#include "driver/wait.h"

namespace e2e {
namespace {

HWND VisiblePopupMenu() {
  for (HWND menu = ::FindWindowW(L"#32768", nullptr); menu != nullptr;
       menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    if (::IsWindowVisible(menu))
      return menu;
  }
  return nullptr;
}

}  // namespace

HWND WaitForPopupMenu(std::chrono::milliseconds timeout) {
  HWND menu = nullptr;
  WaitFor([&] { return (menu = VisiblePopupMenu()) != nullptr; }, timeout);
  return menu;
}

bool WaitForNoPopupMenu(std::chrono::milliseconds timeout) {
  return WaitFor([] { return VisiblePopupMenu() == nullptr; }, timeout);
}

void ChooseMenuItem(HWND menu, int index, int itemCount, Button button) {
  const RECT r = WindowRectOf(menu);
  // Items share the height inside the frame evenly; aim at the middle of the item's band.
  const int height = r.bottom - r.top;
  const int y = r.top + height * (2 * index + 1) / (2 * itemCount);
  Click((r.left + r.right) / 2, y, button);
}

}  // namespace e2e
