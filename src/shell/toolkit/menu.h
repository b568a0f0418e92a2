// PopupMenu: a Win32 popup menu of plain text items, each with a click handler.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32util/handles.h"

namespace toolkit {

class PopupMenu {
 public:
  PopupMenu();

  // Appends a text item; id is the command id its WM_COMMAND carries (non-zero, unique among
  // the owner's commands). False when the menu or the item could not be made.
  bool Add(UINT id, const std::wstring& caption, std::function<void()> handler);

  // One choice of a submenu: its command id and caption; choosing it runs handler.
  struct Choice {
    UINT id;
    std::wstring caption;
    std::function<void()> handler;
  };
  // Appends a submenu of choices of which one is checked as a radio item (`checked`); their
  // ids follow each other, and are unique among the owner's commands as Add's. False when the
  // submenu or an item could not be made.
  bool AddChoices(const std::wstring& caption, std::vector<Choice> choices, UINT checked);
  // Checks choice id and clears the others of its submenu; false when no submenu has it.
  bool CheckChoice(UINT id);

  // Opens the menu at screenPoint, left-aligned, its items choosable with either mouse
  // button, and returns when the menu has closed. The chosen item is not run here: its
  // WM_COMMAND is posted to owner and arrives afterwards, where the owner hands it to
  // HandleCommand.
  void Popup(HWND owner, POINT screenPoint) const;

  // For the owner's WM_COMMAND: runs the handler when the message is a menu command of this
  // menu. Returns whether it was.
  bool HandleCommand(WPARAM wParam, LPARAM lParam);

  // Runs the handler of item id from code, as if it had been chosen. Returns false when the
  // menu has no such item.
  bool Click(UINT id);

 private:
  struct Item {
    UINT id;
    std::function<void()> handler;
  };

  // A submenu of choices with ids first..last; the menu that holds it destroys it.
  struct Choices {
    HMENU menu;
    UINT first;
    UINT last;
  };

  win32util::Menu menu_;
  std::vector<Item> items_;
  std::vector<Choices> choices_;
};

}  // namespace toolkit
