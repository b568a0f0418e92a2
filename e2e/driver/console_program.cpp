// Console programs with their output read back. Windows-only, test side.
#include "driver/console_program.h"

#include <stdexcept>
#include <thread>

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

  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::wstring& arg : args)
    commandLine += L" \"" + arg + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = writer.get();
  startup.hStdError = writer.get();
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
    throw std::runtime_error("CreateProcessW failed with error " +
                             std::to_string(::GetLastError()));
  }
  ::CloseHandle(info.hThread);
  win32util::Handle process(info.hProcess);
  writer.reset();  // the child holds the only write end now, so the read ends with it

  std::string bytes;
  std::thread drain([&] { bytes = ReadToEnd(reader.get()); });
  ConsoleResult result;
  result.ended =
      WaitFor([&] { return ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, timeout);
  if (!result.ended)
    ::TerminateProcess(process.get(), 1);
  ::WaitForSingleObject(process.get(), 5000);
  drain.join();
  ::GetExitCodeProcess(process.get(), &result.exitCode);
  // A Windows program's text-mode output ends its lines with CRLF.
  for (const wchar_t c : FromUtf8(bytes)) {
    if (c != L'\r')
      result.output += c;
  }
  return result;
}

}  // namespace e2e
