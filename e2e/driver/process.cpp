// Child processes for end-to-end tests. Windows-only, test side.
#include "driver/process.h"

#include <stdexcept>

namespace e2e {
namespace {

// Quotes one argument the way CommandLineToArgvW and the C runtime split it back.
std::wstring Quote(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
    return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

std::wstring ProgramBesideMe(const std::wstring& fileName) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const std::size_t slash = path.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + fileName;
}

ScopedHandle& ScopedHandle::operator=(ScopedHandle&& other) noexcept {
  if (this != &other)
    Reset(other.Release());
  return *this;
}

HANDLE ScopedHandle::Release() {
  const HANDLE handle = handle_;
  handle_ = nullptr;
  return handle;
}

void ScopedHandle::Reset(HANDLE handle) {
  if (*this)
    ::CloseHandle(handle_);
  handle_ = handle;
}

Process Process::Start(const std::wstring& program, const std::vector<std::wstring>& args) {
  std::wstring commandLine = Quote(program);
  for (const auto& arg : args)
    commandLine += L" " + Quote(arg);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
    throw std::runtime_error("CreateProcessW failed with error " +
                             std::to_string(::GetLastError()));
  }
  ::CloseHandle(info.hThread);
  Process process;
  process.handle_.Reset(info.hProcess);
  process.id_ = info.dwProcessId;
  return process;
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Kill();
    handle_ = std::move(other.handle_);
    id_ = other.id_;
  }
  return *this;
}

Process::~Process() {
  Kill();
}

bool Process::Running() const {
  return handle_ && ::WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

bool Process::Wait(std::chrono::milliseconds timeout) const {
  return !handle_ ||
         ::WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

void Process::Kill() {
  if (!Running())
    return;
  ::TerminateProcess(handle_.get(), 1);
  ::WaitForSingleObject(handle_.get(), 5000);
}

DWORD Process::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (handle_)
    ::GetExitCodeProcess(handle_.get(), &code);
  return code;
}

}  // namespace e2e
