// Text between a test and files, pipes and Linux-side readers: UTF-8 both ways, and a file or
// pipe read to its end. Windows-only, test side.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

// Everything ReadFile gives until the end of the file or the pipe's last write end closing.
std::string ReadToEnd(HANDLE file);

}  // namespace e2e
