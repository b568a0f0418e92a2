// Text and files between a test and other programs: UTF-8 both ways, a file or pipe read to
// its end, and C files closed by their owner. Windows-only, test side.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace e2e {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

// Everything ReadFile gives until the end of the file or the pipe's last write end closing.
std::string ReadToEnd(HANDLE file);

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
// _wfopen's file, closed when its owner goes; empty when it could not be opened.
using File = std::unique_ptr<FILE, FileCloser>;
inline File OpenFile(const std::wstring& path, const wchar_t* mode) {
  return File(_wfopen(path.c_str(), mode));
}

}  // namespace e2e
