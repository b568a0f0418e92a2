// The notice of a run that ended by itself, as the main window hands it to the shell: a
// balloon over the tray icon saying the status text under the program's name, only while the
// window is hidden in the tray. Wine on a real main window; no shell is involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fishing_state.h"
#include "engine/status_texts.h"
#include "main_window_rig.h"
#include "platform/win32/win32_platform.h"
#include "shell/branding.h"
#include "shell/toolkit/application.h"
#include "shell/toolkit/tray.h"
#include "shell/uMain.h"

namespace {

std::vector<std::pair<DWORD, NOTIFYICONDATAW>> records;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  records.emplace_back(message, *data);
  return TRUE;
}

TEST(RunNotice, ABalloonInTheTraySaysTheStatusUnderTheProgramsName) {
  for (const bool inTray : {true, false}) {
    SCOPED_TRACE(inTray ? "in the tray" : "shown");
    MainWindowRig rig(&RecordingShell);
    ASSERT_TRUE(rig.Create());
    TfMain& form = rig.form;
    if (inTray)
      form.FMinMouseUp({});
    records.clear();
    form.NotifyRunEnded(status::kGuiNotFound);
    if (!inTray) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    const auto& [message, data] = records[0];
    EXPECT_EQ(message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(data.hWnd, form.hwnd());
    EXPECT_EQ(data.uID, toolkit::kNotifyIconId);
    EXPECT_NE(data.uFlags & NIF_INFO, 0u);
    EXPECT_EQ(std::wstring(data.szInfo), status::kGuiNotFound);
    EXPECT_EQ(std::wstring(data.szInfoTitle), branding::kTrayTip);
  }
}

}  // namespace
