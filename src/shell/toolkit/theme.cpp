// The run-time lookup of IsAppThemed. Shell side (Win32).
#include "shell/toolkit/theme.h"

#include <windows.h>

#include <memory>
#include <type_traits>

namespace toolkit {

namespace {

// Loads uxtheme at run time and asks its IsAppThemed, answering false when the library or the
// export is absent. The owning handle outlives the call, so the library cannot be unloaded while
// its function runs.
struct ModuleDeleter {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

}  // namespace

bool VisualStylesActive() {
  const Module uxtheme(::LoadLibraryW(L"uxtheme.dll"));
  if (!uxtheme)
    return false;
  using IsAppThemedFn = BOOL(WINAPI*)();
  const auto isAppThemed =
      reinterpret_cast<IsAppThemedFn>(::GetProcAddress(uxtheme.get(), "IsAppThemed"));
  return isAppThemed != nullptr && isAppThemed() != FALSE;
}

}  // namespace toolkit
