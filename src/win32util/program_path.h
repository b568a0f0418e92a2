// Paths beside the running program's own file.
#pragma once

#include <string>

namespace win32util {

// The folder of the running .exe, with its trailing separator, followed by fileName.
std::wstring BesideThisProgram(const std::wstring& fileName);

}  // namespace win32util
