// UTF-8 text and reads to the end. Windows-only, test side.
#include "driver/text.h"

namespace e2e {

// Converts text between UTF-16 and UTF-8 and reads files or pipes to their end. Both conversions
// call the system twice, first for the size and then for the text, and return early on empty
// input, because the system call rejects a length of 0.
std::string ToUtf8(std::wstring_view text) {
  if (text.empty())
    return {};
  const int length = static_cast<int>(text.size());
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring FromUtf8(std::string_view bytes) {
  if (bytes.empty())
    return {};
  const int length = static_cast<int>(bytes.size());
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, text.data(), size);
  return text;
}

std::string ReadToEnd(HANDLE file) {
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  // A successful read of 0 bytes means end of file; a failed read also ends the loop, keeping what
  // was read.
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  return bytes;
}

}  // namespace e2e
