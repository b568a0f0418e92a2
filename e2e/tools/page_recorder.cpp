// Stands in for the web browser in end-to-end tests: the shell runs it for every address it
// is asked to open, and it appends the address as one line to a record file.
// Windows-only, test side.
//
//   page_recorder.exe RECORD_FILE ADDRESS
#include <windows.h>

#include <string>

#include "driver/text.h"
#include "win32util/handles.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  const HANDLE opened = ::CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE)
    return 1;
  const win32util::Handle file(opened);
  // One write per line, so lines from two quick runs never interleave.
  const std::string bytes = e2e::ToUtf8(std::wstring(argv[2]) + L"\n");
  DWORD written = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
             ? 0
             : 1;
}
