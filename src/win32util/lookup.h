// Functions of a system library looked up at run time, for calls that older Windows lacks.
#pragma once

#include <windows.h>

namespace win32util {

// The function name of module, or null where the module or the function is missing. A module
// not yet in the process is loaded and stays loaded for the process's life, so the function
// stays callable; user32 and the like are linked in and already there.
template <typename Function>
Function LookUp(const wchar_t* module, const char* name) {
  HMODULE handle = ::GetModuleHandleW(module);
  if (handle == nullptr)
    handle = ::LoadLibraryW(module);
  if (handle == nullptr)
    return nullptr;
  // Through void(*)(), which GCC lets stand for any function type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(handle, name)));
}

}  // namespace win32util
