// One copy of the program per user session: a named mutex marks the running copy, and a later
// start asks that copy's main window to come back into view. Shell side (Win32).
#pragma once

#include <windows.h>

class SingleInstance {
 public:
  // Claims the session's mark; held until the process ends.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Another copy held the mark first.
  bool AnotherCopyRuns() const { return anotherCopy_; }

  // Asks the running copy's main window to come back into view. Returns at once.
  static void BringBackRunningCopy();

  // The registered message the main window answers by coming back into view.
  static UINT BringBackMessage();

 private:
  HANDLE mutex_ = nullptr;
  bool anotherCopy_ = false;
};
