// The program's own icon, loaded from its resources.
#include "shell/application_icon.h"

#include "resources/resource_ids.h"

HICON LoadApplicationIcon(int width, int height, UINT flags) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP),
                                         IMAGE_ICON, width, height, flags));
}
