// TfHelper: the help window, a borderless topmost window owned by the main window that shows
// a fixed read-only text.
#pragma once

#include <windows.h>

#include <functional>

#include "shell/toolkit/form.h"
#include "shell/toolkit/text_controls.h"
#include "win32util/handles.h"

class TfHelper final : public toolkit::Form {
 public:
  // Creates the window hidden, owned by owner; FormCreate fills the text meanwhile. False
  // when the window or any of its parts cannot be made.
  bool Create(HWND owner);

  // The first showing centres the window on the virtual desktop; later ones keep its place.
  void Show() override;

  void FormCreate();
  void Image1Click();
  void Image_CaptionMouseDown(const toolkit::MouseEvent& event);
  void Image2MouseDown(const toolkit::MouseEvent& event);

  // Before a click activates the window, and after it was closed or moved: it may take, and
  // then hold, the foreground the game had.
  std::function<void()> OnForegroundTaking;
  std::function<void()> OnForegroundDone;

 protected:
  bool OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  toolkit::PictureControl Image_Caption{0, 0, 434, 22};  // the title bar: drag
  toolkit::PictureControl Image1{404, 0, 22, 22};        // the cross: hide
  toolkit::PictureControl Image2{0, 0, 105, 22};         // the title picture: drag
  toolkit::Memo Memo_Helper;                             // the help text
  void ForegroundDone();
  // After a display or work-area change: a window once placed that is no longer wholly on the
  // monitors is centred on the desktop again.
  void KeepOnScreen();
  // Centred on the virtual desktop, as at its first showing.
  void Centre();

  win32util::Font memoFont_;
  bool placed_ = false;
};
