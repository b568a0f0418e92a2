// Icon: a move-only owner of one HICON. Shell side of the seam (Win32).
#include "shell/toolkit/icon.h"

namespace toolkit {

void Icon::reset(HICON handle) noexcept {
  if (handle_ != nullptr && handle_ != handle)
    DestroyIcon(handle_);
  handle_ = handle;
}

}  // namespace toolkit
