// The fishing worker TFishing. Portable C++, engine side of the seam.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/fishing_state.h"
#include "engine/fishing_ui.h"
#include "engine/pass_picture.h"
#include "engine/platform.h"
#include "engine/probes.h"
#include "engine/waiting_status.h"

class TFishing {
 public:
  TFishing(Platform& platform, FishingUi& ui, FishingState& state);

  // Starts one worker on a thread of its own, which frees it when it ends. Sets
  // state.WorkerRunning before the thread starts; the worker clears it as its last act.
  // False (and WorkerRunning clear) when no thread could be created.
  //
  // The worker's lifetime: its thread is detached and nothing joins it. The command keeps
  // to one worker at a time by waiting for WorkerRunning to clear before it starts another.
  // What the worker uses (the Platform, the FishingUi and the FishingState) lives until the
  // process ends; the program's end calls FinishForExit and then ExitProcess, which stops a
  // worker still running before anything is torn down.
  static bool Start(Platform& platform, FishingUi& ui, FishingState& state);

  // Before the process ends: ends a run that is on, lets the worker finish the input action it
  // is in (at most about 250 ms; else sends the matching button-up itself), keeps it from
  // starting another, and releases a key it left pressed. UI thread.
  static void FinishForExit(Platform& platform, FishingState& state);

  // The thread body: passes while FishingActive is set, in the game window's DPI awareness.
  // Runs on the calling thread.
  void Execute();

 private:
  // What became of one input action. A withheld one sent nothing but took its pauses.
  enum class Outcome { Sent, Withheld, GameGone };

  // One pass; false when the worker ended inside it (Escape, or the game window gone). A pass
  // in which a probe's point is out of sight, or a resized window's search is still
  // settling, reads and sends nothing.
  bool RunPass();
  // The action of a probe that fired; false when the worker ended inside it.
  bool Act(const ProbeRow& row);
  // The double click, then `waits` waits of 500 ms, each followed by an Escape test. False
  // when the worker ended.
  bool DoubleClickAndWait(Outcome (TFishing::*doubleClick)(), int waits);
  // The stop tests, after every wait: true (the worker ends) once the command has cleared
  // FishingActive, with every held key released, on Escape and at the stop timer's end.
  bool StopRequested();
  // The command has cleared FishingActive: releases every held key and gives true. Asks no
  // key state, so it may be tested between the Escape tests too.
  bool StoppedByCommand();
  // Who ended the run: a run that ends by itself is also told where the status line is out
  // of sight.
  enum class EndedBy { User, Itself };
  // The worker's one way to end the run: releases what it holds, then on the UI thread (the
  // one synchronous step) shows text and the idle tray picture and clears FishingActive,
  // which stays false even where the step could not run.
  void EndRun(const wchar_t* text, EndedBy endedBy);
  // After an action: ends the run and gives false when the game window was gone; otherwise
  // keeps the status line's waiting text up to date.
  bool RunGoesOn(Outcome outcome);
  // Feeds the waiting text one more action, or held pass, and posts a change.
  void ShowWaiting(Withheld reason);
  // Sets the status text unless the run has ended by the time the UI thread gets to it.
  void PostStatus(const wchar_t* text);
  // Whether an input action may go to the game now; atPointer for a click at the pointer.
  // A withheld action leaves its reason in withheld_.
  Outcome Admit(bool atPointer);
  bool PointerOverGame();
  // Shift, Ctrl, Alt or either Windows key is down now.
  bool ModifierDown();
  // The game's GUI thread is in menu mode, has a menu open or is in a move or size loop.
  bool GameInMenuOrMove();
  // The game reads its messages: a WM_NULL sent with a short timeout is answered.
  bool GameAnswers();
  Outcome LeftDoubleClick();
  Outcome RightDoubleClick();
  Outcome DoubleClick(std::uint32_t downFlag, std::uint32_t upFlag);
  // The normalised move that pins the pointer where it is, before a double click; nullopt
  // where the thread cannot see physical pixels.
  std::optional<ScreenPoint> PinMove();
  // A tap of the key (the key 1's action).
  Outcome TapKey1(std::uint16_t key);
  Outcome PressKey(std::uint16_t K);
  // A probe's colour this pass: from the pass's picture where it was taken, else a live read.
  ColorRef Read(const TProbe& probe);
  // Copies the pass's picture with the client area at areaNow; false when it cannot be had,
  // and the pass then reads each probe live, as a copy that fails leaves it.
  bool TakePicture(const WindowRect& areaNow);
  // Before a pass: a resized client area is searched again. Hold while the search has found
  // nothing for less than about 3 s (the resize may still be settling); Ended once it has
  // gone on failing, which ends the run.
  enum class Follow { Play, Hold, Ended };
  Follow FollowGame();
  // The virtual screen in the game's awareness, read again only after a display change.
  const WindowRect& CurrentVirtualScreen();

  Platform& platform_;
  FishingUi& ui_;
  FishingState& state_;
  Withheld withheld_ = Withheld::None;  // the last Admit's reason
  WaitingStatus waiting_;
  bool viewMatchesDc_ = false;  // the thread runs in the game's awareness (Execute)
  bool outOfSight_ = false;     // the last pass was held: a probe out of sight, or settling
  int failedSearches_ = 0;      // in a row, of a resized client area
  // The virtual screen as last read, and the count of display changes it was read at.
  std::optional<WindowRect> virtualScreen_;
  std::uint32_t displayChangesSeen_ = 0;
  // The client area's corner on the screen, asked once at the start of the pass for its reads.
  std::optional<ScreenPoint> passCorner_;
  // The capture session the pass's pictures are copied through, held for the run (its window
  // DC, had once: under Wine each GetDC of the game's window costs about 300 us), begun again
  // after a failed copy and after a display change (it keeps the virtual screen's corner).
  std::unique_ptr<ScreenCapture> capture_;
  std::uint32_t captureDisplayChanges_ = 0;
  PassPicture picture_;
  bool pictureTaken_ = false;  // this pass's probes are read from picture_
};
