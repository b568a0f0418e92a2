// The write probe of a folder: one new file, deleted by the system when its handle closes.
// Windows-only.
#include "companion/folder_access.h"

#include <windows.h>

#include "win32util/handles.h"

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool FolderTakesNewFiles(const std::wstring& folder) {
  const std::wstring probe =
      folder + L"\\quillfen_check_" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    const win32util::Handle closes(file);
    return true;
  }
  // Wine answers both a folder without the write bit and a read-only mount with
  // ERROR_ACCESS_DENIED (measured); Windows gives ERROR_WRITE_PROTECT for a protected medium.
  const DWORD error = ::GetLastError();
  return error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT;
}
