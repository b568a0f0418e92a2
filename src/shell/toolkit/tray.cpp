// The registered "TaskbarCreated" message of the notification area.
#include "shell/toolkit/tray.h"

namespace toolkit {

UINT TaskbarCreatedMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

}  // namespace toolkit
