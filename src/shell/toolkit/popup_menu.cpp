// PopupMenu: an owned Win32 popup menu of plain text items. Shell side of the seam (Win32).
#include "shell/toolkit/popup_menu.h"

#include <utility>

namespace toolkit {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {}

PopupMenu::~PopupMenu() {
  if (menu_ != nullptr)
    DestroyMenu(menu_);
}

PopupMenu::PopupMenu(PopupMenu&& other) noexcept
    : menu_(std::exchange(other.menu_, nullptr)), items_(std::move(other.items_)) {}

PopupMenu& PopupMenu::operator=(PopupMenu&& other) noexcept {
  if (this != &other) {
    if (menu_ != nullptr)
      DestroyMenu(menu_);
    menu_ = std::exchange(other.menu_, nullptr);
    items_ = std::move(other.items_);
  }
  return *this;
}

void PopupMenu::Add(UINT id, const std::wstring& caption, std::function<void()> handler) {
  AppendMenuW(menu_, MF_STRING, id, caption.c_str());
  items_.push_back({id, std::move(handler)});
}

void PopupMenu::Popup(HWND owner, POINT screenPoint) const {
  TrackPopupMenuEx(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, owner,
                   nullptr);
}

bool PopupMenu::HandleCommand(WPARAM wParam, LPARAM lParam) {
  // A menu's WM_COMMAND has notification code 0 and no control window; accelerators (1)
  // and controls carry something else and are not ours.
  if (HIWORD(wParam) != 0 || lParam != 0)
    return false;
  return Click(LOWORD(wParam));
}

bool PopupMenu::Click(UINT id) {
  for (const Item& item : items_) {
    if (item.id != id)
      continue;
    // A copy, so a handler that pumps messages and adds items meanwhile cannot pull the
    // running function out from under itself.
    std::function<void()> handler = item.handler;
    if (handler)
      handler();
    return true;
  }
  return false;
}

}  // namespace toolkit
