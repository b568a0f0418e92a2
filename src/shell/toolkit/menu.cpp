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

bool PopupMenu::AddChoices(const std::wstring& caption, std::vector<Choice> choices, UINT checked) {
  if (!menu_ || choices.empty())
    return false;
  win32util::Menu submenu(::CreatePopupMenu());
  if (!submenu)
    return false;
  for (const Choice& choice : choices) {
    if (!::AppendMenuW(submenu.get(), MF_STRING, choice.id, choice.caption.c_str()))
      return false;
  }
  if (!::AppendMenuW(menu_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()),
                     caption.c_str())) {
    return false;
  }
  // Appended, the submenu belongs to this menu, which destroys it with itself.
  const HMENU held = submenu.release();
  choices_.push_back({held, choices.front().id, choices.back().id});
  for (Choice& choice : choices)
    items_.push_back({choice.id, std::move(choice.handler)});
  return CheckChoice(checked);
}

bool PopupMenu::CheckChoice(UINT id) {
  for (const Choices& submenu : choices_) {
    if (id >= submenu.first && id <= submenu.last)
      return ::CheckMenuRadioItem(submenu.menu, submenu.first, submenu.last, id, MF_BYCOMMAND);
  }
  return false;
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
