// The notice of a run that ended by itself, as the tray hands it to the shell: a balloon over
// the tray icon saying the status text under the program's name, only while the window is
// hidden in the tray. Wine on the tray alone; no shell is involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/status_texts.h"
#include "shell/branding.h"
#include "shell/toolkit/tray.h"
#include "tray_rig.h"

namespace {

std::vector<std::pair<DWORD, NOTIFYICONDATAW>> records;

BOOL WINAPI RecordingShell(DWORD message, PNOTIFYICONDATAW data) {
  records.emplace_back(message, *data);
  return TRUE;
}

TEST(RunNotice, ABalloonInTheTraySaysTheStatusUnderTheProgramsName) {
  for (const bool inTray : {true, false}) {
    SCOPED_TRACE(inTray ? "in the tray" : "shown");
    TrayRig rig(&RecordingShell);
    ASSERT_TRUE(rig.Create());
    if (inTray)
      rig.tray.GoToTray();
    records.clear();
    rig.tray.NotifyRunEnded(status::kGuiNotFound);
    if (!inTray) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    const auto& [message, data] = records[0];
    EXPECT_EQ(message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(data.hWnd, rig.hwnd());
    EXPECT_EQ(data.uID, toolkit::kNotifyIconId);
    EXPECT_NE(data.uFlags & NIF_INFO, 0u);
    EXPECT_EQ(std::wstring(data.szInfo), status::kGuiNotFound);
    EXPECT_EQ(std::wstring(data.szInfoTitle), branding::kTrayTip);
  }
}

}  // namespace
