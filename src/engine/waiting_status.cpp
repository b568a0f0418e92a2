// The waiting text's rule. Portable C++.
#include "engine/waiting_status.h"

#include "engine/status_texts.h"

namespace {

const wchar_t* TextOf(Withheld reason) {
  switch (reason) {
    case Withheld::GameNotInFront:
      return status::kWaitingForGame;
    case Withheld::PointerOffGame:
      return status::kWaitingForPointer;
    case Withheld::GameHung:
      return status::kGameNotResponding;
    case Withheld::GuiNotWhole:
      return status::kGuiNotWhole;
    case Withheld::ModifierHeld:
      return status::kModifierHeld;
    case Withheld::GameInMenu:
      return status::kGameInMenu;
    case Withheld::UserBusy:
      return status::kUserBusy;
    case Withheld::None:
      break;
  }
  return nullptr;
}

}  // namespace

const wchar_t* WaitingStatus::After(Withheld reason) {
  if (reason == Withheld::None) {
    previousWithheld_ = false;
    if (shown_ == nullptr)
      return nullptr;
    shown_ = nullptr;
    return status::kFishing;
  }
  // A single withheld action is a moment (a click on our window, a menu): say nothing yet.
  const bool waitedAPass = previousWithheld_;
  previousWithheld_ = true;
  const wchar_t* text = TextOf(reason);
  // The user's own input is no moment of ours: the run says at once why it pauses.
  if ((!waitedAPass && reason != Withheld::UserBusy) || text == shown_)
    return nullptr;
  shown_ = text;
  return text;
}
