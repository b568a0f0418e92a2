// Functions of a system library looked up at run time, for calls that older Windows lacks.
#pragma once

#include <windows.h>

namespace win32util {

// A system library, already in the process or loaded from the system folder (never by the
// search path, which starts at the program's own folder, where a planted copy could lie); it
// stays loaded for the process's life. Null when it is missing.
inline HMODULE SystemModule(const wchar_t* module) {
  if (HMODULE loaded = ::GetModuleHandleW(module))
    return loaded;
  wchar_t path[MAX_PATH];
  const UINT folder = ::GetSystemDirectoryW(path, MAX_PATH);
  if (folder == 0 || folder + 1 + ::lstrlenW(module) >= MAX_PATH)
    return nullptr;
  path[folder] = L'\\';
  ::lstrcpyW(path + folder + 1, module);
  return ::LoadLibraryW(path);
}

// The function name of a system module, or null where the module or the function is missing;
// user32 and the like are linked in and already there.
template <typename Function>
Function LookUp(const wchar_t* module, const char* name) {
  const HMODULE handle = SystemModule(module);
  if (handle == nullptr)
    return nullptr;
  // Through void(*)(), which GCC lets stand for any function type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(handle, name)));
}

}  // namespace win32util
