// Child processes for end-to-end tests. Windows-only, test side.
#include "driver/process.h"

#include <stdexcept>

namespace e2e {
namespace {

// Quotes one argument the way CommandLineToArgvW and the C runtime split it back.
std::wstring Quote(const std::wstring& arg) {
  // An empty argument must still be quoted, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
    return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  // What a backslash means depends on what follows, so runs are counted and written later. Before
  // a quote they are doubled and one more escapes the quote: two backslashes and a quote become
  // five and the quote. Before other characters they stay as they are.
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
  // The closing quote follows here, so trailing backslashes are doubled to keep them from escaping
  // it.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

Process Process::Start(const std::wstring& program, const std::vector<std::wstring>& args,
                       HANDLE output) {
  std::wstring commandLine = Quote(program);
  for (const auto& arg : args)
    commandLine += L" " + Quote(arg);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  PROCESS_INFORMATION info{};
  // Wine's 64-bit loader now and then fails to bring a new process up on a loaded machine:
  // CreateProcessW fails with ERROR_INTERNAL_ERROR at once (seen once in four whole suites, at
  // a test's start, the process never made). Asked again a moment later it starts.
  for (int attempt = 1;; ++attempt) {
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, output != nullptr,
                         output != nullptr ? CREATE_NO_WINDOW : 0, nullptr, nullptr, &startup,
                         &info)) {
      break;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == 3)
      throw std::runtime_error("CreateProcessW failed with error " + std::to_string(error));
    ::Sleep(250);
  }
  const win32util::Handle thread(info.hThread);
  Process process;
  process.handle_.reset(info.hProcess);
  process.id_ = info.dwProcessId;
  return process;
}

Process& Process::operator=(Process&& other) noexcept {
  // The process held so far is killed first, since replacing its handle would leave it running.
  // The self check keeps an assignment to itself from killing its own process.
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
  // An empty Process counts as ended, so this returns true at once.
  return !handle_ ||
         ::WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

// Termination is asynchronous, hence the wait, which gives up after five seconds.
void Process::Kill() {
  if (!Running())
    return;
  ::TerminateProcess(handle_.get(), 1);
  ::WaitForSingleObject(handle_.get(), 5000);
}

DWORD Process::ExitCode() const {
  // This is also the answer when no process was ever started; Running tells the two apart.
  DWORD code = STILL_ACTIVE;
  if (handle_)
    ::GetExitCodeProcess(handle_.get(), &code);
  return code;
}

}  // namespace e2e
