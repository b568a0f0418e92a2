// A minimal FishingUi for running the engine inside a test program: the last status text,
// tray picture and notice are kept, the pump dispatches the calling thread's messages, and
// Synchronize posts the step to a message-only window of the thread that created this object
// and waits for it (Post does not wait).
// Windows-only, test side.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>

#include "engine/fishing_ui.h"
#include "win32util/handles.h"

namespace e2e {

class TestFishingUi final : public FishingUi {
 public:
  TestFishingUi();  // on the thread that plays the UI thread
  ~TestFishingUi() override;
  TestFishingUi(const TestFishingUi&) = delete;
  TestFishingUi& operator=(const TestFishingUi&) = delete;

  void SetStatus(std::wstring_view text) override;
  void ProcessMessages() override;
  void ShowTrayPicture(int index) override;
  void KeepWindowsOnTop() override;
  void Synchronize(const std::function<void()>& step) override;
  void Post(std::function<void()> step) override;
  void NotifyRunEnded(std::wstring_view text) override;

  std::wstring Status() const;
  int TrayPicture() const;          // -1 before the first ShowTrayPicture
  std::wstring LastNotice() const;  // empty before the first NotifyRunEnded

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  win32util::Window window_;
  mutable std::mutex mutex_;
  std::wstring status_;
  int trayPicture_ = -1;
  std::wstring notice_;
};

}  // namespace e2e
