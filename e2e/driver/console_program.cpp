// Console programs with their output read back. Windows-only, test side.
#include "driver/console_program.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include "driver/process.h"
#include "driver/text.h"
#include "driver/wait.h"

namespace e2e {
ConsoleResult RunConsoleProgram(const std::wstring& program, std::chrono::milliseconds timeout,
                                const std::vector<std::wstring>& args) {
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  win32util::Handle reader(readEnd);
  win32util::Handle writer(writeEnd);
  ::SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

  Process child = Process::Start(program, args, writer.get());
  writer.reset();  // the child holds the only write end now, so the read ends with it

  std::string bytes;
  std::thread drain([&] { bytes = ReadToEnd(reader.get()); });
  ConsoleResult result;
  result.ended = WaitFor([&] { return !child.Running(); }, timeout);
  child.Kill();  // when it did not end; waits until it has
  drain.join();
  result.exitCode = child.ExitCode();
  // A Windows program's text-mode output ends its lines with CRLF.
  for (const wchar_t c : FromUtf8(bytes)) {
    if (c != L'\r')
      result.output += c;
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace e2e
