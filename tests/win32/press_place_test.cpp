// Where a press on the main window during a run is judged: at the place it was made (the hit
// test the system makes for it), not where the pointer is when the press is handled, which a
// press queued through the start's waits reaches long after. Only a press on the caption may
// activate the window then (for Wine's move loop); any other leaves the game in front. Runs
// under Wine on a real main window.
#include <gtest/gtest.h>

#include <windowsx.h>

#include "main_window_rig.h"

namespace {

BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAW) {
  return TRUE;
}

TEST(PressPlace, APressDuringARunIsJudgedWhereItWasMade) {
  MainWindowRig rig(&NoShell);
  ASSERT_TRUE(rig.Create());
  TfMain& form = rig.form;
  form.ShowNoActivate();
  rig.state.FishingActive = true;
  RECT window{};
  ASSERT_TRUE(::GetWindowRect(form.hwnd(), &window));
  const POINT caption{window.left + 60, window.top + 10};
  const POINT fish{window.left + 100, window.top + 50};
  struct Case {
    const char* name;
    POINT press;
    POINT pointerNow;
    bool mayActivate;
  };
  const Case cases[] = {
      {"on the caption, the pointer on the fish since", caption, fish, true},
      {"on the fish, the pointer on the caption since", fish, caption, false},
      {"on the caption, the pointer still there", caption, caption, true},
      {"on the fish, the pointer still there", fish, fish, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetCursorPos(c.pointerNow.x, c.pointerNow.y);
    ::SendMessageW(form.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(c.press.x, c.press.y));
    const LRESULT answer =
        ::SendMessageW(form.hwnd(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(form.hwnd()),
                       MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(answer != MA_NOACTIVATE, c.mayActivate);
  }
  rig.state.FishingActive = false;
}

}  // namespace
