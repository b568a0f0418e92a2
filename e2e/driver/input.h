// Real input for end-to-end tests: the pointer, mouse buttons, drags and keys, injected through
// SendInput into the desktop's input stream as a user would make them. Windows-only, test side.
#pragma once

#include <windows.h>

namespace e2e {

// Moves the pointer to a screen point. Wine quirk: after SetCursorPos alone the next
// button event can be routed by the old position, so this also sends an absolute
// MOUSEEVENTF_MOVE and waits about 100 ms.
void MovePointer(int x, int y);
// Puts the pointer where it neither covers nor hovers over anything a test reads.
void ParkPointer();

enum class Button { Left, Right, Middle };
// Moves there, then presses and releases the button once (or twice for DoubleClick). Each
// button event carries the point itself. Wine quirk: while a popup menu is open, button
// events without a position leave about every other release with the tray icon the menu was
// opened from, which then reports a stray WM_LBUTTONUP to its program.
void Click(int x, int y, Button button = Button::Left);
void DoubleClick(int x, int y, Button button = Button::Left);
// Button down or up at the pointer's current position.
void PressButton(Button button);
void ReleaseButton(Button button);
// Button down or up pinned to a screen point. Wine quirk: a program whose thread was busy
// reads the pointer moves it missed when it next reads its input and can put the pointer
// back where it was then, so an event that relies on the current position may land there.
void PressButtonAt(POINT at, Button button);
void ReleaseButtonAt(POINT at, Button button);

// Presses button at a screen point, moves the pointer by (dx, dy) in a few steps, releases
// it there once the window under the press has followed.
void Drag(POINT from, int dx, int dy, Button button = Button::Left);
// Ends a move loop that a right-button press started. Wine quirk: its move loop ends on a
// left-button release or a key such as Enter, not on the release of the right button, so after
// a right-button drag the window goes on following the pointer until this.
void EndMoveLoop();

// One key event with the virtual key and its scan code.
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void TapKey(WORD vk);

// Holds a key down for its lifetime (key-down now, key-up when it ends or on Release).
class KeyHold {
 public:
  explicit KeyHold(WORD vk);
  ~KeyHold() { Release(); }
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;
  void Release();

 private:
  WORD vk_;
  bool down_ = true;
};

// Escape held down through SendInput, seen system-wide by GetAsyncKeyState.
class EscapeHold : public KeyHold {
 public:
  EscapeHold() : KeyHold(VK_ESCAPE) {}
};

}  // namespace e2e
