// The session-wide mark of the running copy and the request to show it.
#include "shell/single_instance.h"

namespace {

// "Local\" keeps the mark inside the user's session.
constexpr wchar_t kMutexName[] = L"Local\\QuillfenFisher.Running";
constexpr wchar_t kBringBackName[] = L"QuillfenFisher.BringBack";

}  // namespace

SingleInstance::SingleInstance() : mutex_(::CreateMutexW(nullptr, FALSE, kMutexName)) {
  anotherCopy_ = mutex_ != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

void SingleInstance::BringBackRunningCopy() {
  // Posted to every top-level window: only the running copy's main window knows the message,
  // and a hidden main window (the program in the notification area) gets it too.
  ::PostMessageW(HWND_BROADCAST, BringBackMessage(), 0, 0);
}

UINT SingleInstance::BringBackMessage() {
  static const UINT message = ::RegisterWindowMessageW(kBringBackName);
  return message;
}
