// Child processes for end-to-end tests: start with arguments, wait, kill, exit code. The
// handle is owned: a Process that still runs when it goes out of scope is killed, so a
// failing test leaves nothing behind. Windows-only, test side.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "win32util/handles.h"
#include "win32util/program_path.h"

namespace e2e {

class Process {
 public:
  // Starts program with args (each quoted as needed). With an inheritable output handle, the
  // program's stdout and stderr go there and it gets no console window. Throws
  // std::runtime_error when the program cannot be started.
  static Process Start(const std::wstring& program, const std::vector<std::wstring>& args = {},
                       HANDLE output = nullptr);

  Process() = default;
  Process(Process&&) noexcept = default;
  Process& operator=(Process&& other) noexcept;
  ~Process();  // kills a process that still runs

  bool Running() const;
  // True when the process ended within the timeout.
  bool Wait(std::chrono::milliseconds timeout) const;
  // Ends the process with exit code 1 and waits for it to be gone. No-op once it has ended.
  void Kill();
  // The exit code once ended; STILL_ACTIVE (259) while it runs.
  DWORD ExitCode() const;
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return handle_.get(); }

 private:
  win32util::Handle handle_;
  DWORD id_ = 0;
};

}  // namespace e2e
