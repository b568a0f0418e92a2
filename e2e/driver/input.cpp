// Real input injected through SendInput. Windows-only, test side.
#include "driver/input.h"

#include "driver/desktop.h"
#include "driver/wait.h"
#include "engine/absolute_move.h"

namespace e2e {
namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof(INPUT));
}

void SendKey(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof(INPUT));
}

DWORD DownFlag(Button button) {
  constexpr DWORD kFlags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};
  return kFlags[static_cast<int>(button)];
}
DWORD UpFlag(Button button) {
  constexpr DWORD kFlags[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
  return kFlags[static_cast<int>(button)];
}

// Absolute coordinates run 0..65535 across the primary screen, aimed at the pixel's centre as
// the worker aims its own moves.
POINT Absolute(int x, int y) {
  return {static_cast<LONG>(NormaliseAxis(x, 0, ::GetSystemMetrics(SM_CXSCREEN))),
          static_cast<LONG>(NormaliseAxis(y, 0, ::GetSystemMetrics(SM_CYSCREEN)))};
}

// A button event pinned to a screen point.
void SendButtonAt(DWORD flag, int x, int y) {
  const POINT at = Absolute(x, y);
  SendMouse(flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at.x, at.y);
}

}  // namespace

void MovePointer(int x, int y) {
  ::SetCursorPos(x, y);
  const POINT at = Absolute(x, y);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at.x, at.y);
  ::Sleep(100);
}

void ParkPointer() {
  MovePointer(1000, 700);
}

void PressButton(Button button) {
  SendMouse(DownFlag(button));
}
void ReleaseButton(Button button) {
  SendMouse(UpFlag(button));
}
void PressButtonAt(POINT at, Button button) {
  SendButtonAt(DownFlag(button), at.x, at.y);
}
void ReleaseButtonAt(POINT at, Button button) {
  SendButtonAt(UpFlag(button), at.x, at.y);
}

void Click(int x, int y, Button button) {
  MovePointer(x, y);
  SendButtonAt(DownFlag(button), x, y);
  ::Sleep(30);
  SendButtonAt(UpFlag(button), x, y);
}

void DoubleClick(int x, int y, Button button) {
  MovePointer(x, y);
  for (int i = 0; i < 2; ++i) {
    SendButtonAt(DownFlag(button), x, y);
    ::Sleep(30);
    SendButtonAt(UpFlag(button), x, y);
    if (i == 0)
      ::Sleep(60);
  }
}

void Drag(POINT from, int dx, int dy, Button button) {
  MovePointer(from.x, from.y);
  const HWND window = ::GetAncestor(::WindowFromPoint(from), GA_ROOT);
  const RECT start = WindowRectOf(window);
  PressButtonAt(from, button);
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    MovePointer(from.x + dx * step / kSteps, from.y + dy * step / kSteps);
  }
  // A busy program runs its move loop late, and may replay a pointer position it missed
  // while busy: hold the button, and the pointer at the end point, until the window has
  // followed it. A release taken first would end the loop before it moved anything.
  const POINT to{from.x + dx, from.y + dy};
  WaitFor(
      [&] {
        const RECT now = WindowRectOf(window);
        if (now.left == start.left + dx && now.top == start.top + dy)
          return true;
        MovePointer(to.x, to.y);
        return false;
      },
      std::chrono::seconds(3));
  ReleaseButtonAt(to, button);
  ::Sleep(100);
}

void EndMoveLoop() {
  TapKey(VK_RETURN);
  ::Sleep(100);
}

void KeyDown(WORD vk) {
  SendKey(vk, false);
}
void KeyUp(WORD vk) {
  SendKey(vk, true);
}
void TapKey(WORD vk) {
  KeyDown(vk);
  ::Sleep(30);
  KeyUp(vk);
}

KeyHold::KeyHold(WORD vk) : vk_(vk) {
  KeyDown(vk_);
}

void KeyHold::Release() {
  if (!down_)
    return;
  down_ = false;
  KeyUp(vk_);
}

}  // namespace e2e
