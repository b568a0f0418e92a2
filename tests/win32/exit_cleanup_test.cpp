// What the main window hands the shell as the program ends: the tray icon it still shows is
// deleted on the way out, whether the message loop returns or the session ends. The shell
// would drop the icon of a dead process by itself, so only the records show this. Runs under
// Wine on a real main window with the program's own pictures; no shell is involved.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/fishing_state.h"
#include "main_window_rig.h"
#include "platform/win32/win32_platform.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/tray.h"
#include "shell/uMain.h"

namespace {

struct Handed {
  DWORD message;
  HWND owner;
  UINT id;
};
std::vector<Handed> handed;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  handed.push_back({message, data->hWnd, data->uID});
  return TRUE;
}

TEST(ExitCleanUp, TheProgramsEndDeletesTheTrayIconItShows) {
  struct Case {
    const char* name;
    bool inTray;
    std::function<void(TfMain&)> end;
    std::vector<DWORD> after;  // what the end hands over
  };
  const Case cases[] = {
      {"the loop's end, hidden in the tray",
       true,
       [](TfMain& form) {
         ::PostMessageW(form.hwnd(), WM_CLOSE, 0, 0);
         form.Run();
       },
       {NIM_DELETE}},
      {"the session's end, hidden in the tray",
       true,
       [](TfMain& form) { ::SendMessageW(form.hwnd(), WM_ENDSESSION, TRUE, 0); },
       {NIM_DELETE}},
      {"a session end called off",
       true,
       [](TfMain& form) { ::SendMessageW(form.hwnd(), WM_ENDSESSION, FALSE, 0); },
       {}},
      {"the loop's end, shown",
       false,
       [](TfMain& form) {
         ::PostMessageW(form.hwnd(), WM_CLOSE, 0, 0);
         form.Run();
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowRig rig(&RecordingShell);
    ASSERT_TRUE(rig.Create());
    TfMain& form = rig.form;
    handed.clear();
    if (c.inTray) {
      form.FMinMouseUp({});
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(handed[0].message, static_cast<DWORD>(NIM_ADD));
    }
    const std::size_t before = handed.size();
    c.end(form);
    std::vector<DWORD> after;
    for (std::size_t i = before; i < handed.size(); ++i) {
      after.push_back(handed[i].message);
      EXPECT_EQ(handed[i].owner, form.hwnd());
      EXPECT_EQ(handed[i].id, toolkit::kNotifyIconId);
    }
    EXPECT_EQ(after, c.after);
  }
}

}  // namespace
