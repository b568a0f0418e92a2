// Stands in for the web browser in end-to-end tests: the shell runs it for every address it
// is asked to open, and it appends the address as one line to a record file.
// Windows-only, test side.
//
//   page_recorder.exe RECORD_FILE ADDRESS
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3)
    return 2;
  const HANDLE file = ::CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  // One write per line, so lines from two quick runs never interleave.
  const std::wstring line = std::wstring(argv[2]) + L"\n";
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size,
                        nullptr, nullptr);
  DWORD written = 0;
  const BOOL ok =
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok ? 0 : 1;
}
