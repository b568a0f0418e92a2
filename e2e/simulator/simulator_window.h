// The simulator's top-level window "GameClient": shows the scene, records every key and
// mouse message into the channel, runs the driver's commands and, in demo mode, the
// minigame. Windows-only, simulator side.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "protocol/simulator_options.h"
#include "simulator/channel_writer.h"
#include "simulator/demo_game.h"
#include "simulator/scene.h"
#include "win32util/handles.h"

namespace gamesim {

class SimulatorWindow {
 public:
  explicit SimulatorWindow(const Options& options);
  ~SimulatorWindow();
  SimulatorWindow(const SimulatorWindow&) = delete;
  SimulatorWindow& operator=(const SimulatorWindow&) = delete;

  // Creates and shows the window; false when it could not be created.
  bool Create(HINSTANCE instance);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RunCommand(const COPYDATASTRUCT& data);
  void PlaceClient(int x, int y, int width, int height);
  void Paint();
  // Repaints now, so the new pixels are on the screen when a command returns.
  void Repaint();
  // Shows the game's probe colours; records a kProbeChanged for each one that changed.
  void ShowGame();
  void UpdateScore();

  Options options_;
  ChannelWriter channel_;
  Scene scene_;
  std::optional<DemoGame> game_;
  HWND window_ = nullptr;
  HWND score_ = nullptr;
  win32util::Brush scoreBrush_;
};

}  // namespace gamesim
