// TfHelper: the help window, a borderless topmost window owned by the main window that shows
// a fixed read-only text. Shell side (Win32).
#pragma once

#include <windows.h>

#include "shell/toolkit/controls.h"
#include "shell/toolkit/form.h"
#include "shell/toolkit/gdi.h"
#include "shell/toolkit/memo.h"

class TfHelper final : public toolkit::Form {
 public:
  // Creates the window hidden, owned by owner; FormCreate fills the text meanwhile.
  bool Create(HWND owner);

  // The first showing centres the window on the virtual desktop; later ones keep its place.
  void Show() override;

  void FormCreate();
  void Image1Click();
  void Image_CaptionMouseDown(const toolkit::MouseEvent& event);
  void Image2MouseDown(const toolkit::MouseEvent& event);

 protected:
  void OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  toolkit::PictureControl Image_Caption{0, 0, 434, 22};
  toolkit::PictureControl Image1{404, 0, 22, 22};
  toolkit::PictureControl Image2{0, 0, 105, 22};
  toolkit::Memo Memo_Helper;
  toolkit::Font memoFont_;
  bool placed_ = false;
};

// The single help window; set once at start-up.
inline TfHelper* fHelper = nullptr;
