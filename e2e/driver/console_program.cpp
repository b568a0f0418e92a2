// Console programs with their output read back. Windows-only, test side.
#include "driver/console_program.h"

#include <stdexcept>
#include <thread>

#include "driver/process.h"
#include "driver/wait.h"

namespace e2e {
namespace {

std::wstring FromUtf8(const std::string& bytes) {
  if (bytes.empty())
    return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
  std::wstring out;
  for (const wchar_t c : text) {
    if (c != L'\r')
      out += c;
  }
  return out;
}

}  // namespace

ConsoleResult RunConsoleProgram(const std::wstring& program, std::chrono::milliseconds timeout,
                                const std::vector<std::wstring>& args) {
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  ScopedHandle reader(readEnd);
  ScopedHandle writer(writeEnd);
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
  ScopedHandle process(info.hProcess);
  writer.Reset();  // the child holds the only write end now, so the read ends with it

  std::string bytes;
  std::thread drain([&] {
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(reader.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
      bytes.append(buffer, read);
  });
  ConsoleResult result;
  result.ended =
      WaitFor([&] { return ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, timeout);
  if (!result.ended)
    ::TerminateProcess(process.get(), 1);
  ::WaitForSingleObject(process.get(), 5000);
  drain.join();
  ::GetExitCodeProcess(process.get(), &result.exitCode);
  result.output = FromUtf8(bytes);
  return result;
}

}  // namespace e2e
