// The fishing worker: passes down the probe table, read where the game window lies now; a
// probe that fires is answered by a click or a key, sent only to a game that is in front and
// answers its messages. Portable C++, engine side of the seam.
#include "engine/uFishing.h"

#include <chrono>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/absolute_move.h"
#include "engine/dpi_scope.h"
#include "engine/probe_follow.h"
#include "engine/run_timing.h"
#include "engine/screen_geometry.h"
#include "engine/status_texts.h"
#include "engine/uModul.h"
#include "engine/user_input.h"

namespace {

constexpr std::uint16_t kVkInsert = 0x2D;

// The pauses and waits are the run's, in engine/run_timing.h.
using timing::kAnswerTimeoutMs;
using timing::kBetweenClicksMs;
using timing::kButtonHoldMs;
using timing::kExitGrace;
using timing::kKeySwitchMs;
using timing::kResizeSearches;
using timing::kTapHoldMs;
using timing::kWaitMs;

// One input action through the gate. Its events go out only when the action was admitted
// and the exit had not begun; the caller takes the action's pauses either way, so a pass
// keeps its timing whether or not its action reached the game.
class InputAction {
 public:
  InputAction(InputGate& gate, bool admitted)
      : gate_(gate), open_(admitted && gate.BeginAction()) {}
  ~InputAction() {
    if (open_)
      gate_.EndAction();
  }
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  bool open() const { return open_; }
  void Mouse(Platform& platform, std::uint32_t flags) {
    if (open_)
      gate_.Mouse(platform, flags);
  }
  void Key(Platform& platform, std::uint16_t virtualKey, bool up) {
    if (open_)
      gate_.Key(platform, virtualKey, up);
  }
  void MovePointer(Platform& platform, ScreenPoint normalised) {
    if (open_) {
      gate_.MovePointer(platform, static_cast<std::uint32_t>(normalised.x),
                        static_cast<std::uint32_t>(normalised.y));
    }
  }

 private:
  InputGate& gate_;
  const bool open_;
};

}  // namespace

TFishing::TFishing(Platform& platform, FishingUi& ui, FishingState& state)
    : platform_(platform), ui_(ui), state_(state) {}

bool TFishing::Start(Platform& platform, FishingUi& ui, FishingState& state) {
  state.WorkerRunning.store(true, std::memory_order_release);
  try {
    auto worker = std::make_unique<TFishing>(platform, ui, state);
    std::thread([worker = std::move(worker)]() mutable {
      FishingState& shared = worker->state_;
      try {
        worker->Execute();
      } catch (...) {
        // Nothing may leave a thread's entry. The run allocates nothing; only a mutex or the
        // wait of a synchronous call could throw (std::system_error, for a broken thread
        // library). The run then ends as one that ended by itself, on the screen too: the
        // status, the idle picture and, in the tray, the balloon. Should that step throw as
        // well, the run has ended all the same, for the next click, which starts one rather
        // than stopping none; the program's exit releases what it held.
        try {
          worker->EndRun(status::kRunFailed, EndedBy::Itself);
        } catch (...) {
        }
        shared.FishingActive.store(false);
      }
      worker.reset();
      // The last act: the next start may now write the state this worker read.
      shared.WorkerRunning.store(false, std::memory_order_release);
    }).detach();
    return true;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  state.WorkerRunning.store(false, std::memory_order_release);
  return false;
}

void TFishing::FinishForExit(Platform& platform, FishingState& state) {
  state.FishingActive.store(false);
  state.Input.Close(platform, kExitGrace);
}

void TFishing::Execute() {
  // For the worker's whole life: its probe points are in the coordinates of the game's
  // awareness, in which the command found them.
  const DpiAwarenessScope gameDpi(platform_, state_.GameDpiAwareness);
  // Where the thread cannot take the game's awareness (no per-thread DPI calls, or the game's
  // awareness unreadable), its view of the client area may be scaled against the window's DC,
  // whose pixels the reads give: a probe's place in that view says nothing, and the reads
  // alone decide, as they did before the view could be had.
  viewMatchesDc_ = gameDpi.previous() != 0;
  // The user's input is watched while the run is on, and only then.
  const UserInputWatch::Scope watch(platform_);
  while (state_.FishingActive.load()) {
    if (!RunPass())
      break;
  }
  // The session's window DC goes back on the thread that had it.
  capture_.reset();
  // However the run ended, nothing the worker pressed stays down.
  state_.Input.ReleaseKeys(platform_);
}

bool TFishing::RunPass() {
  if (StopRequested())
    return false;
  const Follow follow = FollowGame();
  if (follow == Follow::Ended)
    return false;
  // Where the client area lies for this pass: the in-sight check and the reads share one ask.
  std::optional<WindowRect> areaNow;
  if (viewMatchesDc_)
    areaNow = ClientAreaOnScreen(platform_, state_.GameWnd);
  passCorner_.reset();
  if (areaNow)
    passCorner_ = ScreenPoint{areaNow->left, areaNow->top};
  if (follow == Follow::Hold ||
      (viewMatchesDc_ && !ProbesInSight(platform_, state_, areaNow, CurrentVirtualScreen()))) {
    // Nothing is decided on a pixel out of sight: the pass reads and sends nothing.
    outOfSight_ = true;
    ShowWaiting(Withheld::GuiNotWhole);
    platform_.Sleep(kWaitMs);
    return true;
  }
  // The whole interface is back in sight: the run plays again from this pass.
  if (std::exchange(outOfSight_, false))
    ShowWaiting(Withheld::None);
  // The pass decides on one picture: every probe from the same moment. Where the thread's view
  // may be scaled against the window's DC (no areaNow), each probe is read live as before.
  pictureTaken_ = areaNow && TakePicture(*areaNow);
  bool acted = false;
  for (const ProbeRow& row : kProbeTable) {
    // Once a probe has acted, the later ones read nothing.
    if (!acted && RowFires(row, state_.Probe(row.id), Read(state_.Probe(row.id)))) {
      acted = true;
      if (!Act(row))
        return false;
    }
    // Each click probe is followed by an Escape test whether or not it acted.
    if (IsDoubleClick(row.action) && StopRequested())
      return false;
  }
  platform_.Sleep(kWaitMs);
  return true;
}

const WindowRect& TFishing::CurrentVirtualScreen() {
  const std::uint32_t changes = state_.DisplayChanges.load();
  if (!virtualScreen_ || changes != displayChangesSeen_) {
    virtualScreen_ = VirtualScreen(platform_);
    displayChangesSeen_ = changes;
  }
  return *virtualScreen_;
}

bool TFishing::Act(const ProbeRow& row) {
  // Nothing goes out after a stop, even one made since the pass's last test.
  if (StoppedByCommand())
    return false;
  // A withheld action still counts as the pass's action: the pass keeps the action's pauses
  // and its Escape tests, and the next pass looks again.
  switch (row.action) {
    case ProbeAction::LeftDoubleClick:
      return DoubleClickAndWait(&TFishing::LeftDoubleClick, row.waits);
    case ProbeAction::RightDoubleClick:
      return DoubleClickAndWait(&TFishing::RightDoubleClick, row.waits);
    case ProbeAction::TapKey:
      return RunGoesOn(TapKey1(row.key));
    case ProbeAction::PressKey:
      return RunGoesOn(PressKey(row.key));
  }
  return true;
}

bool TFishing::DoubleClickAndWait(Outcome (TFishing::*doubleClick)(), int waits) {
  const Outcome outcome = (this->*doubleClick)();
  if (!RunGoesOn(outcome))
    return false;
  // The waits are the game's time to play the cast; a withheld click gave it none to play,
  // and the next pass looks again after the ordinary 500 ms.
  if (outcome != Outcome::Sent)
    return true;
  state_.LastKey = kVkInsert;
  // A stop made during the click ends the run now, not a wait later.
  if (StoppedByCommand())
    return false;
  for (int i = 0; i < waits; ++i) {
    platform_.Sleep(kWaitMs);
    if (StopRequested())
      return false;
  }
  return true;
}

bool TFishing::StopRequested() {
  // The command's stop (the button, the tray, the hotkey) clears the flag: the run ends here,
  // as on Escape, rather than at the end of its pass, which could be 5 s of waits away. The
  // command shows the stopped status itself once its wait is over, so this end needs no step
  // on the UI thread (and a worker whose UI thread takes none still ends).
  if (StoppedByCommand())
    return true;
  // The stop timer's end, as often as Escape is looked at.
  if (state_.Run.StopDue(platform_.GetTickCount64())) {
    EndRun(status::kTimeUp, EndedBy::Itself);
    return true;
  }
  if (platform_.GetAsyncKeyState(win::kVkEscape) == 0)
    return false;
  EndRun(status::kStopped, EndedBy::User);
  return true;
}

bool TFishing::StoppedByCommand() {
  if (state_.FishingActive.load())
    return false;
  state_.Input.ReleaseKeys(platform_);
  return true;
}

void TFishing::EndRun(const wchar_t* text, EndedBy endedBy) {
  state_.Input.ReleaseKeys(platform_);
  state_.Run.End(platform_.GetTickCount64(), text);
  ui_.Synchronize([this, text, endedBy] {
    ui_.SetStatus(text);
    state_.FishingActive.store(false);
    ui_.ShowTrayPicture(0);
    if (endedBy == EndedBy::Itself)
      ui_.NotifyRunEnded(text);
  });
  // The step may not have run (no UI thread to take it); the run has ended either way.
  state_.FishingActive.store(false);
}

bool TFishing::RunGoesOn(Outcome outcome) {
  if (outcome == Outcome::GameGone) {
    EndRun(status::kNoGameWindow, EndedBy::Itself);
    return false;
  }
  ShowWaiting(outcome == Outcome::Sent ? Withheld::None : withheld_);
  return true;
}

void TFishing::ShowWaiting(Withheld reason) {
  if (const wchar_t* text = waiting_.After(reason))
    PostStatus(text);
}

void TFishing::PostStatus(const wchar_t* text) {
  // Posted, not synchronised: the worker's pace does not wait for the UI thread. The step may
  // run after this worker has gone, so it holds only what lives until the process ends.
  ui_.Post([&ui = ui_, &state = state_, text] {
    // A stop (the command's, or this worker's end) has shown its own text by then.
    if (state.FishingActive.load())
      ui.SetStatus(text);
  });
}

TFishing::Outcome TFishing::Admit(bool atPointer) {
  withheld_ = Withheld::None;
  const WindowHandle game = state_.GameWnd;
  if (!platform_.IsWindow(game))
    return Outcome::GameGone;
  withheld_ = Withheld::GameNotInFront;
  if (platform_.IsIconic(game))
    return Outcome::Withheld;
  // Before the foreground: Windows replaces a hung window by a ghost of another program.
  withheld_ = Withheld::GameHung;
  if (!GameAnswers())
    return Outcome::Withheld;
  // The game's own popups count as the game: compare the root owners.
  withheld_ = Withheld::GameNotInFront;
  const WindowHandle front = platform_.GetForegroundWindow();
  if (front == 0 || platform_.GetAncestor(front, win::kGaRootOwner) !=
                        platform_.GetAncestor(game, win::kGaRootOwner)) {
    return Outcome::Withheld;
  }
  // A key or click under the user's Shift, Ctrl, Alt or Windows key is another command to the
  // game (a chat channel, a skill): the action waits until they are let go. A key the worker
  // already holds stays down.
  withheld_ = Withheld::ModifierHeld;
  if (ModifierDown())
    return Outcome::Withheld;
  // A lone Alt tap leaves a framed game in its menu mode, and a drag of its title bar holds
  // it in a move loop: the keys would go to the menu or the loop, not to the game.
  withheld_ = Withheld::GameInMenu;
  if (GameInMenuOrMove())
    return Outcome::Withheld;
  // The user's own hands on the keyboard or the mouse (typing in the game's chat, playing by
  // hand): nothing of ours mixes in until they have been quiet for a second.
  withheld_ = Withheld::UserBusy;
  if (UserInputWatch::Busy(platform_))
    return Outcome::Withheld;
  withheld_ = Withheld::PointerOffGame;
  if (atPointer && !PointerOverGame())
    return Outcome::Withheld;
  withheld_ = Withheld::None;
  return Outcome::Sent;
}

bool TFishing::ModifierDown() {
  // The top bit alone, down now: the low bit (pressed since the last query) is shared by every
  // program and says nothing about the moment of the action.
  for (const std::int32_t key :
       {win::kVkShift, win::kVkControl, win::kVkMenu, win::kVkLWin, win::kVkRWin}) {
    if ((static_cast<std::uint16_t>(platform_.GetAsyncKeyState(key)) & 0x8000u) != 0)
      return true;
  }
  return false;
}

bool TFishing::GameInMenuOrMove() {
  const std::uint32_t thread = platform_.GetWindowThreadProcessId(state_.GameWnd, nullptr);
  std::uint32_t flags = 0;
  // Where the flags cannot be had the action goes: the other checks still guard it.
  if (thread == 0 || !platform_.GetGUIThreadInfo(thread, &flags))
    return false;
  return (flags & (win::kGuiInMoveSize | win::kGuiInMenuMode | win::kGuiSystemMenuMode |
                   win::kGuiPopupMenuOpen)) != 0;
}

bool TFishing::GameAnswers() {
  return platform_.SendMessageTimeoutW(state_.GameWnd, win::kWmNull, 0, 0, win::kSmtoAbortIfHung,
                                       kAnswerTimeoutMs, nullptr) != 0;
}

bool TFishing::PointerOverGame() {
  const WindowHandle game = state_.GameWnd;
  ScreenPoint pointer;
  if (!platform_.GetCursorPos(&pointer))
    return false;
  ScreenPoint client = pointer;
  if (!platform_.ScreenToClient(game, &client) || !InClientArea(platform_, game, client))
    return false;
  // Not hidden there by another window; the game's child windows are the game.
  const WindowHandle under = platform_.WindowFromPoint(pointer);
  return under != 0 &&
         platform_.GetAncestor(under, win::kGaRoot) == platform_.GetAncestor(game, win::kGaRoot);
}

TFishing::Outcome TFishing::LeftDoubleClick() {
  return DoubleClick(win::kMouseLeftDown, win::kMouseLeftUp);
}

TFishing::Outcome TFishing::RightDoubleClick() {
  return DoubleClick(win::kMouseRightDown, win::kMouseRightUp);
}

TFishing::Outcome TFishing::DoubleClick(std::uint32_t downFlag, std::uint32_t upFlag) {
  const Outcome admitted = Admit(true);
  if (admitted == Outcome::GameGone)
    return admitted;
  InputAction action(state_.Input, admitted == Outcome::Sent);
  if (action.open()) {
    if (const std::optional<ScreenPoint> pin = PinMove())
      action.MovePointer(platform_, *pin);
  }
  action.Mouse(platform_, downFlag);
  platform_.Sleep(kButtonHoldMs);
  action.Mouse(platform_, upFlag);
  platform_.Sleep(kBetweenClicksMs);
  action.Mouse(platform_, downFlag);
  platform_.Sleep(kButtonHoldMs);
  action.Mouse(platform_, upFlag);
  return action.open() ? Outcome::Sent : Outcome::Withheld;
}

std::optional<ScreenPoint> TFishing::PinMove() {
  // The buttons carry no position, and Wine routes such an event by a stale one (measured: 4
  // of 4 double clicks after a single pointer placement went to the window there before). A
  // move to where the pointer is pins it. Normalised moves cover the virtual screen in
  // physical pixels, so the pointer and the screen are taken per-monitor aware: the move lands
  // on the very pixel it starts from at any scale and on any monitor (a view scaled for the
  // game's awareness would land up to hundreds of pixels off). A thread that cannot be made
  // per-monitor aware (Windows before 10 1607, which needs no pin) makes no move.
  const DpiAwarenessScope physical(platform_, win::kDpiContextPerMonitorAware);
  ScreenPoint pointer;
  if (physical.previous() == 0 || !platform_.GetCursorPos(&pointer))
    return std::nullopt;
  return NormaliseOverVirtualScreen(pointer, VirtualScreen(platform_));
}

TFishing::Outcome TFishing::TapKey1(std::uint16_t key) {
  const Outcome admitted = Admit(false);
  if (admitted == Outcome::GameGone)
    return admitted;
  InputAction action(state_.Input, admitted == Outcome::Sent);
  action.Key(platform_, key, false);
  platform_.Sleep(kTapHoldMs);
  action.Key(platform_, key, true);
  if (!action.open())
    return Outcome::Withheld;
  state_.LastKey = kVkInsert;
  return Outcome::Sent;
}

TFishing::Outcome TFishing::PressKey(std::uint16_t K) {
  const Outcome admitted = Admit(false);
  if (admitted == Outcome::GameGone)
    return admitted;
  InputAction action(state_.Input, admitted == Outcome::Sent);
  if (state_.LastKey != K) {
    // The key-up is for K itself, the key about to go down; the previous key gets none.
    if (action.open())
      state_.LastKey = K;
    platform_.Sleep(kKeySwitchMs);
    action.Key(platform_, K, true);
    platform_.Sleep(kKeySwitchMs);
  }
  action.Key(platform_, K, false);
  return action.open() ? Outcome::Sent : Outcome::Withheld;
}

ColorRef TFishing::Read(const TProbe& probe) {
  if (pictureTaken_)
    return picture_.At(state_, probe);
  return ReadProbe(platform_, state_, probe, passCorner_);
}

bool TFishing::TakePicture(const WindowRect& areaNow) {
  const std::uint32_t changes = state_.DisplayChanges.load();
  if (!capture_ || changes != captureDisplayChanges_) {
    capture_.reset();  // one window DC at a time
    capture_ = platform_.BeginScreenCapture(state_.GameWnd);
    captureDisplayChanges_ = changes;
  }
  if (capture_ && picture_.Take(*capture_, state_, areaNow, CurrentVirtualScreen()))
    return true;
  // The next pass begins afresh; this one falls back on live reads.
  capture_.reset();
  return false;
}

TFishing::Follow TFishing::FollowGame() {
  if (CheckClientArea(platform_, state_) != ClientAreaCheck::Lost) {
    failedSearches_ = 0;
    return Follow::Play;
  }
  // A resize still in progress (a maximise not yet repainted, a border drag) shows no
  // interface for a moment: the run holds its input and searches again before it ends.
  if (++failedSearches_ < kResizeSearches)
    return Follow::Hold;
  EndRun(status::kGuiNotFound, EndedBy::Itself);
  return Follow::Ended;
}
