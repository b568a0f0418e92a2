// The watch over the user's own input: low-level keyboard and mouse hooks on a thread of their
// own, which note the time of every event this program did not inject. Windows-only.
//
// How our own events are told apart: every event the program injects carries
// kOwnInputTag as its extra information (Win32Platform stamps it), and the hooks see that
// tag. Not the hooks' injected flags: LLKHF_INJECTED and LLMHF_INJECTED mark every program's
// SendInput alike, and a macro tool the user runs is the user acting. Not GetLastInputInfo
// against the times of our sends: under Wine every restack of a window under the pointer
// (ours kept on top, the game's redraw) makes an input event of a pointer that did not move
// (X11's EnterNotify), which would pass for a key or a click. Pointer moves count only beyond
// a few pixels from the last counted place, so such phantom moves and a hand resting on the
// mouse do not count.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class UserInputHook {
 public:
  // The extra information of every event this program injects.
  static constexpr ULONG_PTR kOwnInputTag = 0x51465348;  // "QFSH"
  // A pointer moved by at most this many pixels (on either axis) is not the user acting.
  static constexpr LONG kPointerSlackPx = 4;

  // Begins (true) or ends (false) a watch: the first begin sets the hooks on their thread, the
  // last end removes them and ends the thread, so no input of the session waits on them while
  // nothing watches. Any thread.
  static void Watch(bool on);
  // The tick of the last event not ours during the watch; nullopt outside a watch, while there
  // has been none, or where the hooks could not be set. Any thread.
  static std::optional<std::uint32_t> LastTick();

  ~UserInputHook();
  UserInputHook(const UserInputHook&) = delete;
  UserInputHook& operator=(const UserInputHook&) = delete;

 private:
  UserInputHook();
  std::optional<std::uint32_t> Tick() const;
  void Run();
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
  void Note() {
    lastTick_.store(::GetTickCount(), std::memory_order_relaxed);
    seen_.store(true);
  }

  std::atomic<std::uint32_t> lastTick_{0};
  std::atomic<bool> seen_{false};
  std::atomic<DWORD> threadId_{0};
  // The hook thread's own: the pointer's last counted place.
  POINT anchor_{};
  bool anchored_ = false;
  std::thread thread_;
};
