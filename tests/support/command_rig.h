// The fishing command on the simulated desktop with a worker start that is only counted.
// Test side of the seam.
#pragma once

#include <cstdint>

#include "engine/fishing_command.h"
#include "engine/gui_locator.h"
#include "support/fake_ui.h"
#include "support/sim_desktop.h"

namespace sim {

// A desktop, the fake UI and a command whose worker start is only counted.
struct CommandRig {
  explicit CommandRig(std::int32_t width = 60, std::int32_t height = 25)
      : desktop(width, height, 0x111111),
        ui(desktop),
        command(desktop, ui, state,
                {LocatorMode::Band, [this](Platform&, FishingUi&, FishingState& shared) {
                   ++starts;
                   activeAtStart = shared.FishingActive;
                   return startSucceeds;
                 }}) {}

  void PlantSignature(std::int32_t x, std::int32_t y) {
    desktop.Paint(x, y, {GuiSignature.begin(), GuiSignature.end()});
  }

  SimDesktop desktop;
  sim::FakeUi ui;
  FishingState state;
  int starts = 0;
  bool activeAtStart = false;
  bool startSucceeds = true;
  FishingCommand command;
};

}  // namespace sim
