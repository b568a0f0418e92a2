// The shell's https handler replaced by a recorder. Windows-only, test side.
#include "driver/page_open_recorder.h"

#include <windows.h>

#include "driver/process.h"
#include "driver/text.h"
#include "win32util/handles.h"

namespace e2e {
namespace {

constexpr wchar_t kHttpsOpenKey[] = L"Software\\Classes\\https\\shell\\open\\command";

// Asks for the size first, then reads into a buffer of that size. A failure of either call gives
// nullopt, which the destructor takes to mean that there was no handler to put back.
std::optional<std::wstring> ReadDefaultValue(const wchar_t* key) {
  DWORD bytes = 0;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_REG_SZ, nullptr, value.data(),
                     &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The reported size counts the terminating null, so the string is cut at the first null.
  // Otherwise the null would stay inside the value and be written back with it.
  value.resize(::lstrlenW(value.c_str()));
  return value;
}

void WriteDefaultValue(const wchar_t* key, const std::wstring& value) {
  ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, nullptr, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

PageOpenRecorder::PageOpenRecorder() {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  // The process id keeps test programs that run at the same time out of each other's file.
  file_ = std::wstring(folder) + L"quillfen_pages_" + std::to_wstring(::GetCurrentProcessId()) +
          L".txt";
  ::DeleteFileW(file_.c_str());
  // Must come before the write below, or the recorder's own command would be saved and later
  // restored as the previous handler.
  previous_ = ReadDefaultValue(kHttpsOpenKey);
  // The shell puts the address in place of %1. The quotes keep paths with spaces together as one
  // argument.
  WriteDefaultValue(kHttpsOpenKey, L"\"" + win32util::BesideThisProgram(L"page_recorder.exe") +
                                       L"\" \"" + file_ + L"\" \"%1\"");
}

PageOpenRecorder::~PageOpenRecorder() {
  if (previous_)
    WriteDefaultValue(kHttpsOpenKey, *previous_);
  else
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kHttpsOpenKey, nullptr);
  ::DeleteFileW(file_.c_str());
}

std::vector<std::wstring> PageOpenRecorder::Opened() const {
  std::vector<std::wstring> lines;
  // Sharing for writing lets the recorder append while the test reads.
  const HANDLE opened =
      ::CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A file that can't be opened, as before the first address is recorded, counts as no pages.
  if (opened == INVALID_HANDLE_VALUE)
    return lines;
  const win32util::Handle file(opened);
  const std::wstring text = FromUtf8(ReadToEnd(file.get()));
  std::size_t start = 0;
  // Takes only lines ended by a newline: "a\nb" gives just "a", and "b" appears in a later call
  // once its newline is written.
  for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace e2e
