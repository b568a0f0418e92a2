// The watch over the user's input on the real hooks: it sees another program's event (one
// without our tag) only while it is held, not ours, and a watch begun anew starts with nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/win32/user_input_hook.h"

namespace {

using namespace std::chrono_literals;

// A key nobody reads, down and up, with the given extra information.
void TapF24(ULONG_PTR extraInfo) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_F24;
    input.ki.dwExtraInfo = extraInfo;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(::SendInput(2, inputs, sizeof(INPUT)), 2u);
}

// Whether the watch notes an event within a bound generous for a loaded machine.
bool Noted() {
  for (auto waited = 0ms; waited < 3000ms; waited += 20ms) {
    if (UserInputHook::LastTick())
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(UserInputHook, SeesInputNotOursOnlyWhileAWatchIsHeld) {
  EXPECT_FALSE(UserInputHook::LastTick());  // no watch: nothing to give

  UserInputHook::Watch(true);
  TapF24(UserInputHook::kOwnInputTag);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(UserInputHook::LastTick()) << "our own event counted as the user's";
  TapF24(0);
  EXPECT_TRUE(Noted());

  // Nested: the inner end leaves the watch on.
  UserInputHook::Watch(true);
  UserInputHook::Watch(false);
  EXPECT_TRUE(UserInputHook::LastTick());

  UserInputHook::Watch(false);
  EXPECT_FALSE(UserInputHook::LastTick());

  // Begun anew, it knows nothing of before, and sees again.
  UserInputHook::Watch(true);
  EXPECT_FALSE(UserInputHook::LastTick());
  TapF24(0);
  EXPECT_TRUE(Noted());
  UserInputHook::Watch(false);
}

}  // namespace
