// The notification-area icon: the shell's notification record, handed over with an operation
// code, and the message after which the icon is added again. The record's filling is inline
// so a test checks it without the shell library.
#pragma once

#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace toolkit {

// The program never shows more than this one icon.
inline constexpr UINT kNotifyIconId = 1;

// Operation codes of NotifyIcon.
inline constexpr int kNotifyIconAdd = 1;
inline constexpr int kNotifyIconDelete = 2;
inline constexpr int kNotifyIconModify = 3;

// The record for every operation: the callback message, icon and tip are valid, the tip
// (cut to the 127 characters the field holds before its terminator) is followed by zeros to
// the end of the field, and every other field is zero.
inline NOTIFYICONDATAW MakeNotifyIconData(HWND owner, UINT callbackMessage, HICON icon,
                                          std::wstring_view tip) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kNotifyIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  constexpr size_t kTipRoom = std::size(data.szTip) - 1;
  std::copy_n(tip.begin(), std::min(tip.size(), kTipRoom), data.szTip);
  return data;
}

// NIM_ADD, NIM_DELETE or NIM_MODIFY for the operation codes 1, 2 and 3; nothing otherwise.
inline std::optional<DWORD> NotifyIconMessage(int operation) {
  switch (operation) {
    case kNotifyIconAdd:
      return NIM_ADD;
    case kNotifyIconDelete:
      return NIM_DELETE;
    case kNotifyIconModify:
      return NIM_MODIFY;
    default:
      return std::nullopt;
  }
}

using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);

// Hands the record to the shell for operation 1 (add), 2 (delete) or 3 (modify); any other
// operation hands nothing over (and gives false). Gives the shell's answer: true when it took
// the operation. `send` stands in for the shell in tests.
inline bool NotifyIcon(int operation, HWND owner, UINT callbackMessage, HICON icon,
                       std::wstring_view tip, ShellNotifyIconFunction send = &Shell_NotifyIconW) {
  const std::optional<DWORD> message = NotifyIconMessage(operation);
  if (!message)
    return false;
  NOTIFYICONDATAW data = MakeNotifyIconData(owner, callbackMessage, icon, tip);
  return send(*message, &data) != FALSE;
}

// A new tip alone: NIM_MODIFY with NIF_TIP, so the icon and its callback are not handed over
// again; the tip is cut as MakeNotifyIconData cuts it.
inline NOTIFYICONDATAW MakeTipData(HWND owner, std::wstring_view tip) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kNotifyIconId;
  data.uFlags = NIF_TIP;
  std::copy_n(tip.begin(), std::min(tip.size(), std::size(data.szTip) - 1), data.szTip);
  return data;
}

inline void SetTip(HWND owner, std::wstring_view tip,
                   ShellNotifyIconFunction send = &Shell_NotifyIconW) {
  NOTIFYICONDATAW data = MakeTipData(owner, tip);
  send(NIM_MODIFY, &data);
}

// A balloon notice over the icon: NIM_MODIFY with NIF_INFO alone, so the icon, its tip and its
// callback stay as they are; title and text are cut to their fields (63 and 255 characters).
inline NOTIFYICONDATAW MakeBalloonData(HWND owner, std::wstring_view title,
                                       std::wstring_view text) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kNotifyIconId;
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_INFO;
  std::copy_n(title.begin(), std::min(title.size(), std::size(data.szInfoTitle) - 1),
              data.szInfoTitle);
  std::copy_n(text.begin(), std::min(text.size(), std::size(data.szInfo) - 1), data.szInfo);
  return data;
}

inline void ShowBalloon(HWND owner, std::wstring_view title, std::wstring_view text,
                        ShellNotifyIconFunction send = &Shell_NotifyIconW) {
  NOTIFYICONDATAW data = MakeBalloonData(owner, title, text);
  send(NIM_MODIFY, &data);
}

// Where the shell shows the icon, in screen coordinates; nullopt where it does not say (Wine 8
// answers E_NOTIMPL).
inline std::optional<RECT> NotifyIconRect(HWND owner) {
  NOTIFYICONIDENTIFIER identifier{};
  identifier.cbSize = sizeof(identifier);
  identifier.hWnd = owner;
  identifier.uID = kNotifyIconId;
  RECT rect{};
  if (FAILED(::Shell_NotifyIconGetRect(&identifier, &rect)))
    return std::nullopt;
  return rect;
}

// The message the shell broadcasts when its taskbar is (re)created, after which every icon
// must be added again. Registered once per process.
UINT TaskbarCreatedMessage();

}  // namespace toolkit
