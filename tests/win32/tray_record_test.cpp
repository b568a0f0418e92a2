// The notification record the tray hands to the shell, and which operation codes hand it
// over at all. Runs under Wine against the real record type; no shell is involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_constants.h"
#include "shell/toolkit/tray.h"

namespace {

// Stands in for Shell_NotifyIconW: keeps every call.
struct Handed {
  DWORD message;
  NOTIFYICONDATAW data;
};
std::vector<Handed> handed;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  handed.push_back({message, *data});
  return TRUE;
}

// Every byte behind the tip field is zero: state, balloon, version and GUID are not used.
bool ZeroAfterTip(const NOTIFYICONDATAW& data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&data);
  for (std::size_t i = offsetof(NOTIFYICONDATAW, szTip) + sizeof(data.szTip); i < sizeof(data);
       ++i) {
    if (bytes[i] != 0)
      return false;
  }
  return true;
}

TEST(TrayRecord, FillsEveryFieldTheShellReads) {
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  const HICON icon = reinterpret_cast<HICON>(0x5678);
  const NOTIFYICONDATAW data = toolkit::MakeNotifyIconData(owner, WM_TRAYNOTIFY, icon, L"Tip");

  EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(data.hWnd, owner);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, 7u);  // NIF_MESSAGE | NIF_ICON | NIF_TIP
  EXPECT_EQ(data.uCallbackMessage, WM_TRAYNOTIFY);
  EXPECT_EQ(data.hIcon, icon);
  EXPECT_EQ(std::wstring(data.szTip), L"Tip");
  EXPECT_TRUE(ZeroAfterTip(data));
}

TEST(TrayRecord, TipIsCutTo127CharactersAndZeroFilled) {
  struct Case {
    std::size_t length;
    std::size_t kept;
  };
  for (const Case c :
       {Case{0, 0}, Case{1, 1}, Case{126, 126}, Case{127, 127}, Case{128, 127}, Case{300, 127}}) {
    SCOPED_TRACE("tip of " + std::to_string(c.length) + " characters");
    std::wstring tip(c.length, L'x');
    for (std::size_t i = 0; i < tip.size(); ++i)
      tip[i] = static_cast<wchar_t>(L'a' + i % 26);
    // A record that held something before must not show through: fill the target first.
    NOTIFYICONDATAW data;
    std::fill_n(reinterpret_cast<unsigned char*>(&data), sizeof(data), 0xAB);
    data = toolkit::MakeNotifyIconData(nullptr, WM_TRAYNOTIFY, nullptr, tip);

    EXPECT_EQ(std::wstring(data.szTip, c.kept), tip.substr(0, c.kept));
    for (std::size_t i = c.kept; i < std::size(data.szTip); ++i) {
      ASSERT_EQ(data.szTip[i], L'\0') << "at " << i;
    }
  }
}

TEST(TrayRecord, OnlyOperationsOneToThreeReachTheShell) {
  struct Case {
    int operation;
    std::optional<DWORD> message;
  };
  // 0 is NIM_ADD's own value and must still hand nothing over.
  for (const Case c :
       {Case{1, NIM_ADD}, Case{2, NIM_DELETE}, Case{3, NIM_MODIFY}, Case{0, std::nullopt},
        Case{4, std::nullopt}, Case{-1, std::nullopt}, Case{0x7FFFFFFF, std::nullopt}}) {
    SCOPED_TRACE("operation " + std::to_string(c.operation));
    handed.clear();
    const HWND owner = reinterpret_cast<HWND>(0x42);
    toolkit::NotifyIcon(c.operation, owner, WM_TRAYNOTIFY, nullptr, L"Tip", &RecordingShell);
    if (!c.message) {
      EXPECT_TRUE(handed.empty());
      continue;
    }
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].message, *c.message);
    EXPECT_EQ(handed[0].data.hWnd, owner);
    EXPECT_EQ(handed[0].data.uFlags, 7u);
    EXPECT_EQ(std::wstring(handed[0].data.szTip), L"Tip");
  }
}

}  // namespace

namespace {

TEST(TrayRecord, ABalloonChangesOnlyTheNoticeOfOurIcon) {
  handed.clear();
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  const std::wstring longText(300, L'ы');
  toolkit::ShowBalloon(owner, L"Quillfen Fisher", L"Не найдено окно игры!", &RecordingShell);
  toolkit::ShowBalloon(owner, std::wstring(100, L'T'), longText, &RecordingShell);
  ASSERT_EQ(handed.size(), 2u);
  for (const Handed& call : handed) {
    EXPECT_EQ(call.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(call.data.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(call.data.hWnd, owner);
    EXPECT_EQ(call.data.uID, 1u);
    // The icon, tip and callback stay as the last add or modify left them.
    EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(call.data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(call.data.hIcon, nullptr);
  }
  EXPECT_EQ(std::wstring(handed[0].data.szInfoTitle), L"Quillfen Fisher");
  EXPECT_EQ(std::wstring(handed[0].data.szInfo), L"Не найдено окно игры!");
  EXPECT_EQ(std::wstring(handed[1].data.szInfoTitle), std::wstring(63, L'T'));
  EXPECT_EQ(std::wstring(handed[1].data.szInfo), std::wstring(255, L'ы'));
}

}  // namespace
