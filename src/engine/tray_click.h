// A left click on the tray icon, decided when it is made: a release counts only after its own
// press on the icon, with the pointer still over the icon or within the double-click
// rectangle of the press, and it records then what it means (stop what is on, or start a
// run). The double-click time later it is carried out, unless what it meant no longer holds.
// Portable C++, engine side of the seam.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform.h"

class TrayLeftClick {
 public:
  // What the fishing command is busy with as a click sees it: the start under way or the run
  // it began, by the start's number (FishingCommand::Current); nullopt when neither.
  using Busy = std::optional<std::uint64_t>;

  // A left press on the icon, at the press's own position.
  void Press(ScreenPoint at);
  // Its release at the release's own position. icon is the icon's rectangle where the shell
  // tells it; doubleClick the system's double-click rectangle (SM_CXDOUBLECLK x
  // SM_CYDOUBLECLK) centred on the press. True when the release is a click, whose meaning
  // (with `now`) is then held for CarryOut. The press is used up either way.
  bool Release(ScreenPoint at, const std::optional<WindowRect>& icon, ScreenPoint doubleClick,
               Busy now);
  // A double click: the held click and any press are dropped.
  void Drop();
  // The double-click time after the release: whether the fishing command is to run now. A
  // click that meant a stop runs it only while the same start or run is still on; one that
  // meant a start only while nothing is on. The click is used up.
  bool CarryOut(Busy now);
  bool Held() const { return held_.has_value(); }

 private:
  struct Meaning {
    Busy stops;  // the start or run it stops; nullopt: it starts one
  };
  std::optional<ScreenPoint> press_;
  std::optional<Meaning> held_;
};
