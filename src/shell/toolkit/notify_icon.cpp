// The registered "TaskbarCreated" message of the notification area. Shell side (Win32).
#include "shell/toolkit/notify_icon.h"

namespace toolkit {

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

}  // namespace toolkit
