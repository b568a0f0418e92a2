// The window side of the end-to-end driver. Windows-only, test side.
#include "driver/shell_driver.h"

#include <memory>
#include <type_traits>

#include "driver/desktop.h"
#include "driver/process.h"
#include "driver/wait.h"

namespace e2e {

namespace {

// Finds and counts windows, drags them, and swaps the machine's https handler so that a test can
// read which pages were opened. The window searches here pass a small query struct through LPARAM
// to an enumeration callback, which writes its result back into the struct. The search on a named
// desktop repeats inside WaitFor until it succeeds or times out. The recorder saves the old
// handler when constructed, reads the addresses from a file on request, and puts the handler back
// when destroyed, so it must outlive the page opens it is to catch.
struct ClassCount {
  DWORD processId;
  const wchar_t* className;
  int count = 0;
};

// Returns TRUE even after a match, so that EnumWindows goes on to the remaining windows and the
// count is complete. The comparison ignores case, as Windows does with class names.
BOOL CALLBACK CountWindow(HWND window, LPARAM lParam) {
  auto* query = reinterpret_cast<ClassCount*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (owner == query->processId && ::lstrcmpiW(name, query->className) == 0)
    ++query->count;
  return TRUE;
}

struct ClassQuery {
  const wchar_t* className;
  HWND found = nullptr;
};

// Returns FALSE on a match to end the enumeration, so found holds the first match, or stays
// nullptr without one.
BOOL CALLBACK MatchClass(HWND window, LPARAM lParam) {
  auto* query = reinterpret_cast<ClassQuery*>(lParam);
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (::lstrcmpiW(name, query->className) != 0)
    return TRUE;
  query->found = window;
  return FALSE;
}

constexpr wchar_t kHttpsOpenKey[] = L"Software\\Classes\\https\\shell\\open\\command";

// Asks for the size first, then reads. The size is in bytes and includes the terminator: "abc"
// gives 8 bytes, so 4 characters, which the last resize cuts to 3. A missing value and a failed
// read both give nullopt.
std::optional<std::wstring> ReadDefaultValue(const wchar_t* key) {
  DWORD bytes = 0;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, nullptr, RRF_RT_REG_SZ, nullptr, value.data(),
                     &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(::lstrlenW(value.c_str()));
  return value;
}

// The registry wants the size in bytes with the terminator counted, hence the + 1: "ab" is written
// as 6 bytes.
void WriteDefaultValue(const wchar_t* key, const std::wstring& value) {
  ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, nullptr, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

struct DesktopDeleter {
  void operator()(HDESK desktop) const { ::CloseDesktop(desktop); }
};

}  // namespace

Process StartOnBareDesktop(const std::wstring& program, const wchar_t* desktopName) {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  return Process::Start(
      std::wstring(windows) + L"\\explorer.exe",
      {std::wstring(L"/desktop=") + desktopName + L",1920x1080", ProgramBesideMe(program)});
}

HWND FindDesktopWindow(const wchar_t* desktopName, const wchar_t* className,
                       std::chrono::milliseconds timeout) {
  ClassQuery query{className};
  WaitFor(
      [&] {
        // Opened anew on each poll, because the desktop may not exist yet when the wait begins.
        // The deleter closes the handle after each try.
        const std::unique_ptr<std::remove_pointer_t<HDESK>, DesktopDeleter> desktop(
            ::OpenDesktopW(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE));
        if (!desktop)
          return false;
        ::EnumDesktopWindows(desktop.get(), MatchClass, reinterpret_cast<LPARAM>(&query));
        return query.found != nullptr;
      },
      timeout);
  return query.found;
}

HWND FindHelpWindow(DWORD processId, std::chrono::milliseconds timeout) {
  return FindProcessWindow(processId, L"TfHelper", nullptr, timeout);
}

HWND HelpMemo(HWND helpWindow) {
  return FindChild(helpWindow, L"Edit");
}

int CountProcessWindows(DWORD processId, const wchar_t* className) {
  ClassCount query{processId, className};
  ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&query));
  return query.count;
}

PageOpenRecorder::PageOpenRecorder() {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  file_ = std::wstring(folder) + L"quillfen_pages_" + std::to_wstring(::GetCurrentProcessId()) +
          L".txt";
  ::DeleteFileW(file_.c_str());
  // Must come before the write below, or the recorder's own command would be saved as the handler
  // to restore.
  previous_ = ReadDefaultValue(kHttpsOpenKey);
  // The quotes keep paths with spaces in one argument each; the shell puts the address in place of
  // %1.
  WriteDefaultValue(kHttpsOpenKey, L"\"" + ProgramBesideMe(L"page_recorder.exe") + L"\" \"" +
                                       file_ + L"\" \"%1\"");
}

PageOpenRecorder::~PageOpenRecorder() {
  if (previous_)
    WriteDefaultValue(kHttpsOpenKey, *previous_);
  else
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kHttpsOpenKey, nullptr);
  ::DeleteFileW(file_.c_str());
}

std::vector<std::wstring> PageOpenRecorder::Opened() const {
  std::vector<std::wstring> lines;
  // Sharing for writing lets this open succeed while another process has the file open to append.
  // Before the first page there may be no file, which gives an empty list.
  const HANDLE file = ::CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return lines;
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  ::CloseHandle(file);
  std::size_t start = 0;
  // Takes only lines that end in a newline, so an address still being written waits for a later
  // call: "a\nb" yields just "a".
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = bytes.substr(start, end - start);
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count is room enough, and
    // the returned length trims the rest.
    std::wstring wide(line.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), wide.data(),
                              static_cast<int>(wide.size()))));
    lines.push_back(wide);
  }
  return lines;
}

void Drag(POINT from, int dx, int dy, Button button) {
  MovePointer(from.x, from.y);
  // Looked up before the press, while the window still lies under the point. GA_ROOT climbs from a
  // child control to the top-level window, whose position is then watched.
  const HWND window = ::GetAncestor(::WindowFromPoint(from), GA_ROOT);
  const RECT start = WindowRectOf(window);
  PressButtonAt(from, button);
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing makes the last step land exactly on the end point: dx = 10 gives
    // offsets 2, 5, 7 and 10.
    MovePointer(from.x + dx * step / kSteps, from.y + dy * step / kSteps);
  }
  // A busy program runs its move loop late, and may replay a pointer position it missed
  // while busy: hold the button, and the pointer at the end point, until the window has
  // followed it. A release taken first would end the loop before it moved anything.
  const POINT to{from.x + dx, from.y + dy};
  // The result is not used: a window that has not followed within 3 seconds still gets the
  // release, so a test that depends on the move has to check the position itself.
  WaitFor(
      [&] {
        const RECT now = WindowRectOf(window);
        if (now.left == start.left + dx && now.top == start.top + dy)
          return true;
        MovePointer(to.x, to.y);
        return false;
      },
      std::chrono::seconds(3));
  ReleaseButtonAt(to, button);
  ::Sleep(100);
}

void EndMoveLoop() {
  TapKey(VK_RETURN);
  ::Sleep(100);
}

POINT ClientPoint(HWND window, int x, int y) {
  POINT at{x, y};
  ::ClientToScreen(window, &at);
  return at;
}

bool WaitForWindowAt(HWND window, int left, int top, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        const RECT r = WindowRectOf(window);
        return r.left == left && r.top == top;
      },
      timeout);
}

}  // namespace e2e
