// The main window's hotkey on the real API: held from the window's creation, the fallback when
// another holder has the first combination, named in the tray tip, the fishing command behind
// WM_HOTKEY, and given back at the program's end. Runs under Wine in the test's own process,
// which plays the other program that holds a combination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fishing_hotkey.h"
#include "engine/status_texts.h"
#include "main_window_rig.h"

namespace {

std::vector<std::wstring> tips;

BOOL WINAPI RecordingShell(DWORD, PNOTIFYICONDATAW data) {
  tips.emplace_back(data->szTip);
  return TRUE;
}

constexpr int kOtherId = 0x77;

std::wstring StatusText(const TfMain& form) {
  const HWND label = ::FindWindowExW(form.hwnd(), nullptr, L"STATIC", nullptr);
  wchar_t text[128] = {};
  ::GetWindowTextW(label, text, static_cast<int>(std::size(text)));
  return text;
}

TEST(MainWindowHotkey, TakesTheFirstFreeCombinationAndTheTipNamesIt) {
  struct Case {
    const char* name;
    std::vector<UINT> takenBefore;  // modifiers of F registered here before the window
    const wchar_t* tipLine;
  };
  const Case cases[] = {
      {"free", {}, L"Старт/стоп: Ctrl+Alt+F"},
      {"Ctrl+Alt+F taken", {MOD_CONTROL | MOD_ALT}, L"Старт/стоп: Ctrl+Alt+Shift+F"},
      {"both taken",
       {MOD_CONTROL | MOD_ALT, MOD_CONTROL | MOD_ALT | MOD_SHIFT},
       L"Горячие клавиши заняты"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.takenBefore.size(); ++i)
      ASSERT_TRUE(::RegisterHotKey(nullptr, kOtherId + static_cast<int>(i), c.takenBefore[i], 'F'));
    MainWindowRig window(&RecordingShell);
    ASSERT_TRUE(window.Create());
    TfMain& form = window.form;
    // Whatever the window got, no second holder gets it now.
    if (c.takenBefore.size() < 2) {
      const UINT got =
          c.takenBefore.empty() ? MOD_CONTROL | MOD_ALT : MOD_CONTROL | MOD_ALT | MOD_SHIFT;
      EXPECT_FALSE(::RegisterHotKey(nullptr, kOtherId + 9, got, 'F'));
    }
    tips.clear();
    form.FMinMouseUp({});
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::wstring(L"Quillfen Fisher\n") + c.tipLine);

    ::SendMessageW(form.hwnd(), WM_ENDSESSION, TRUE, 0);
    // Given back at the end: the first combination is free again for whoever asks.
    for (std::size_t i = 0; i < c.takenBefore.size(); ++i)
      ::UnregisterHotKey(nullptr, kOtherId + static_cast<int>(i));
    EXPECT_TRUE(::RegisterHotKey(nullptr, kOtherId, MOD_CONTROL | MOD_ALT, 'F'));
    EXPECT_TRUE(::RegisterHotKey(nullptr, kOtherId + 1, MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'F'));
    ::UnregisterHotKey(nullptr, kOtherId);
    ::UnregisterHotKey(nullptr, kOtherId + 1);
  }
}

TEST(MainWindowHotkey, ItsMessageRunsTheFishingCommandAndNoOtherIdDoes) {
  MainWindowRig window(&RecordingShell);
  ASSERT_TRUE(window.Create());
  TfMain& form = window.form;
  ASSERT_EQ(StatusText(form), status::kStopped);
  ::SendMessageW(form.hwnd(), WM_HOTKEY, FishingHotkey::kId + 1, MAKELPARAM(MOD_CONTROL, 'G'));
  EXPECT_EQ(StatusText(form), status::kStopped);
  // No game runs beside this test: the command's first step reports it, as the button's does.
  ::SendMessageW(form.hwnd(), WM_HOTKEY, FishingHotkey::kId,
                 MAKELPARAM(MOD_CONTROL | MOD_ALT, 'F'));
  EXPECT_EQ(StatusText(form), status::kNoGameWindow);
  form.FinishBeforeExit();
}

// What the simulated desktop's RegisterHotKey models, on Wine: a combination anyone holds is
// refused, the same window and id included, and a second registration of one window and id
// with another combination replaces the first, whose combination is free again.
TEST(Win32Hotkeys, ASecondRegistrationOfOneWindowAndIdReplacesTheFirst) {
  constexpr UINT kCtrlAlt = MOD_CONTROL | MOD_ALT;
  ASSERT_TRUE(::RegisterHotKey(nullptr, kOtherId, kCtrlAlt, 'G'));
  EXPECT_FALSE(::RegisterHotKey(nullptr, kOtherId, kCtrlAlt, 'G'));
  EXPECT_TRUE(::RegisterHotKey(nullptr, kOtherId, kCtrlAlt | MOD_SHIFT, 'G'));
  EXPECT_TRUE(::RegisterHotKey(nullptr, kOtherId + 1, kCtrlAlt, 'G')) << "the first is free";
  EXPECT_FALSE(::RegisterHotKey(nullptr, kOtherId + 2, kCtrlAlt | MOD_SHIFT, 'G'));
  EXPECT_TRUE(::UnregisterHotKey(nullptr, kOtherId));
  EXPECT_FALSE(::UnregisterHotKey(nullptr, kOtherId)) << "one registration was held";
  EXPECT_TRUE(::UnregisterHotKey(nullptr, kOtherId + 1));
}

}  // namespace
