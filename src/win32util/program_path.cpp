// The running program's folder from GetModuleFileNameW, however long its path.
#include "win32util/program_path.h"

#include <windows.h>

namespace win32util {

std::wstring BesideThisProgram(const std::wstring& fileName) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  // A path that fills the buffer was cut: try again with room for more.
  while ((length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + fileName;
}

}  // namespace win32util
