// Console programs run by a test with their output read back: start, collect stdout and
// stderr through a pipe, wait for the exit code. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

struct ConsoleResult {
  bool ended = false;             // false: killed at the timeout
  DWORD exitCode = STILL_ACTIVE;  // once ended
  std::wstring output;            // stdout and stderr, read as UTF-8, CR dropped
  std::string bytes;              // as written, CRs and all
};

// Runs program (a full path) and waits for it, pumping this thread's messages meanwhile.
// Throws std::runtime_error when it cannot be started.
ConsoleResult RunConsoleProgram(const std::wstring& program, std::chrono::milliseconds timeout,
                                const std::vector<std::wstring>& args = {});

}  // namespace e2e
