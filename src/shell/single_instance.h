// One copy of the program per user session: a named mutex marks the running copy, and a later
// start asks that copy's main window to come back into view.
#pragma once

#include <windows.h>

#include "win32util/handles.h"

class SingleInstance {
 public:
  // Claims the session's mark; held until the process ends. Where the mark cannot be made
  // (out of kernel memory, or the name taken by another kind of object) this copy runs as the
  // only one: no copy could then tell it is not.
  SingleInstance();

  // Another copy held the mark first.
  bool AnotherCopyRuns() const { return anotherCopy_; }

  // Asks the running copy's main window to come back into view. Returns at once.
  static void BringBackRunningCopy();

  // The registered message the main window answers by coming back into view.
  static UINT BringBackMessage();

 private:
  win32util::Handle mutex_;
  bool anotherCopy_ = false;
};
