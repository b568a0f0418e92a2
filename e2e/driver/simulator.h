// The game simulator seen from a test: starts game_simulator.exe with a private channel,
// places its window and the fishing interface, sets probe colours, and reads back every key
// and mouse message the window received with its time. Windows-only, test side.
//
// The simulator's window is titled "GameClient". In demo mode it plays the minigame on its
// own; its score is the text of a child "Static" (control id gamesim::kScoreLabelId) reading
// "Caught: <n>  Lost: <m>", which CatchCount reads from any process without a channel.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "driver/process.h"
#include "protocol/simulator_options.h"
#include "protocol/simulator_protocol.h"

namespace e2e {

// A decoded InputEvent.
struct SimEvent {
  std::uint32_t message = 0;
  std::uint32_t wParam = 0;
  std::int32_t lParam = 0;
  std::uint64_t micros = 0;  // win32util::QpcMicros, the clock of every process

  bool IsKey() const;
  bool IsMouse() const;
  bool IsKeyDown(WORD vk) const { return message == WM_KEYDOWN && wParam == vk; }
  bool IsKeyUp(WORD vk) const { return message == WM_KEYUP && wParam == vk; }
  WORD Vk() const { return static_cast<WORD>(wParam); }
  int ScanCode() const { return (lParam >> 16) & 0xFF; }
  int X() const { return static_cast<short>(lParam & 0xFFFF); }  // client coordinates
  int Y() const { return static_cast<short>((lParam >> 16) & 0xFFFF); }
};

class Simulator {
 public:
  // Starts the simulator and waits until its window shows the scene. Throws
  // std::runtime_error when it does not start within a few seconds.
  static std::unique_ptr<Simulator> Launch(gamesim::Options options = {});
  ~Simulator();  // kills the simulator process
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  HWND Window() const { return window_; }
  Process& Proc() { return process_; }

  // Geometry, in screen coordinates unless named client.
  RECT ClientOnScreen() const;
  POINT SignatureOnScreen() const;
  POINT ProbeOnScreen(gamesim::Probe probe) const;

  // Each command returns once the simulator has repainted; throws std::runtime_error when
  // the simulator does not answer.
  void PlaceClient(int screenX, int screenY, int width, int height);
  void PlaceSignature(int clientX, int clientY);
  void ShowSignature(bool shown);
  void SetProbe(gamesim::Probe probe, COLORREF colour);
  // Several probes at once, in one repaint, so no read of the tool sees half of them.
  void SetProbes(const std::vector<std::pair<gamesim::Probe, COLORREF>>& probes);
  // Every probe in the colour that asks nothing of the tool.
  void SetAllProbesIdle();
  // Game-layout mode: the given elements ask for their answers, every other one is quiet; in
  // one repaint.
  void ShowElements(std::initializer_list<gamesim::Element> calling);
  // The window's thread stops reading messages for the given time, as a hung game does;
  // returns once it has stopped.
  void Hang(std::chrono::milliseconds duration);
  // GetAsyncKeyState(vk) as the simulator's process sees it.
  std::int16_t AsyncKeyState(int vk);

  // Everything recorded since the start (or since index from).
  std::size_t EventCount() const;
  std::vector<SimEvent> Events(std::size_t from = 0) const;
  // Only key and mouse messages, Escape's key messages left out (they are the driver's).
  std::vector<SimEvent> InputEvents(std::size_t from = 0) const;
  // Waits, pumping, until some event from index from on satisfies match; returns it.
  bool WaitForEvent(const std::function<bool(const SimEvent&)>& match, std::size_t from,
                    std::chrono::milliseconds timeout, SimEvent* found = nullptr) const;

 private:
  Simulator() = default;
  LRESULT Command(gamesim::Command command, const gamesim::CommandArgs& args);

  Process process_;
  win32util::Handle mapping_;
  gamesim::ChannelView<const gamesim::Channel> channel_;
  HWND window_ = nullptr;
  int signatureX_ = 0;
  int signatureY_ = 0;
};

// The score a demo simulator window shows; -1 each when it cannot be read.
struct SimScore {
  int caught = -1;
  int lost = -1;
};
SimScore ReadScore(HWND window);
// The catch count alone.
int CatchCount(HWND window);

}  // namespace e2e
