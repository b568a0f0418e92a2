// The popup menu's items, its opening and its commands.
#include "shell/toolkit/menu.h"

#include <utility>

namespace toolkit {

PopupMenu::PopupMenu() : menu_(::CreatePopupMenu()) {}

bool PopupMenu::Add(UINT id, const std::wstring& caption, std::function<void()> handler) {
  if (!menu_ || !::AppendMenuW(menu_.get(), MF_STRING, id, caption.c_str()))
    return false;
  items_.push_back({id, std::move(handler)});
  return true;
}

void PopupMenu::Popup(HWND owner, POINT screenPoint) const {
  // Its result is the command chosen, 0 for none: with TPM_RETURNCMD unset there is nothing
  // to act on here, a menu that could not open included.
  ::TrackPopupMenuEx(menu_.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y,
                     owner, nullptr);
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
