// What the status line says while the worker holds its input back: a waiting text once
// actions have been withheld in two passes in a row, "Ловля..." again at the first one sent.
// Portable C++, engine side of the seam; the worker's own.
#pragma once

// Why an input action did not go to the game.
// GuiNotWhole: a pass that read nothing, since a probe's point lay out of sight.
// ModifierHeld: the user holds Shift, Ctrl, Alt or a Windows key. GameInMenu: the game's
// thread is in menu mode or a move or size loop. UserBusy: the user's own input came within the
// last second; said at once, at the first such action.
enum class Withheld {
  None,
  GameNotInFront,
  PointerOffGame,
  GameHung,
  GuiNotWhole,
  ModifierHeld,
  GameInMenu,
  UserBusy
};

class WaitingStatus {
 public:
  // After each input action, with what kept it back (None: it was sent), and after each pass
  // held back because the interface was not wholly in sight. The text the status line should
  // show from now on, or nullptr when it stays as it is.
  const wchar_t* After(Withheld reason);

 private:
  // The previous action was withheld: one more in a row means the run has waited a pass.
  bool previousWithheld_ = false;
  const wchar_t* shown_ = nullptr;  // the waiting text on show; nullptr while it says "Ловля..."
};
