// Windows on the shared Wine desktop. Windows-only, test side.
#include "driver/desktop.h"

#include "driver/wait.h"
#include "win32util/handles.h"

namespace e2e {
namespace {

using Visitor = std::function<bool(HWND)>;

// Win32 calls this for a window at a time; param carries the address of the Visitor, and returning
// FALSE ends the enumeration.
BOOL CALLBACK VisitWindow(HWND window, LPARAM param) {
  return (*reinterpret_cast<const Visitor*>(param))(window) ? TRUE : FALSE;
}

// Visits windows until one matches; that one, or nullptr.
Visitor FindInto(HWND* found, const std::function<bool(HWND)>& match) {
  *found = nullptr;
  // The slot is cleared when the visitor is built, so a polling caller that builds a new one per
  // attempt never sees a stale handle. The lambda keeps the raw pointer, so the caller's variable
  // must outlive the enumeration; match is copied.
  return [found, match](HWND window) {
    if (!match(window))
      return true;
    *found = window;
    return false;
  };
}

}  // namespace

void ForEachWindow(HWND parent, const Visitor& visit) {
  // Passing the address of visit is enough because both enumerations finish before they return.
  const auto param = reinterpret_cast<LPARAM>(&visit);
  if (parent == nullptr)
    ::EnumWindows(VisitWindow, param);
  else
    ::EnumChildWindows(parent, VisitWindow, param);
}

bool ClassIs(HWND window, const wchar_t* className) {
  if (className == nullptr)
    return true;
  // Zero-filled, so a failed GetClassNameW leaves an empty name, which matches no real class.
  wchar_t actual[256] = {};
  ::GetClassNameW(window, actual, 256);
  return ::lstrcmpiW(actual, className) == 0;
}

DWORD ProcessOf(HWND window) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  return owner;
}

HWND FindTopWindow(const wchar_t* className, const wchar_t* title,
                   std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  // The predicate stores its last result in found, so the outcome of WaitFor itself can be
  // ignored: after a timeout found is nullptr.
  WaitFor([&] { return (found = ::FindWindowW(className, title)) != nullptr; }, timeout);
  return found;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                       std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        ForEachWindow(nullptr, FindInto(&found, [&](HWND window) {
                        // The title is compared last because WindowText sends messages and may
                        // block for seconds on a hung window; windows of other processes or
                        // classes are ruled out without that cost.
                        return ProcessOf(window) == processId && ClassIs(window, className) &&
                               (title == nullptr || WindowText(window) == title);
                      }));
        return found != nullptr;
      },
      timeout);
  return found;
}

int CountTopWindows(const wchar_t* className, DWORD processId) {
  int count = 0;
  ForEachWindow(nullptr, [&](HWND window) {
    // The condition adds 0 or 1, and the visitor returns true so that the enumeration runs to its
    // end.
    count += ClassIs(window, className) && (processId == 0 || ProcessOf(window) == processId);
    return true;
  });
  return count;
}

HWND FindChild(HWND parent, const wchar_t* className, int controlId) {
  // Walks the direct children by passing the previous match as the starting point of the next
  // search; grandchildren are not looked at.
  for (HWND child = ::FindWindowExW(parent, nullptr, className, nullptr); child != nullptr;
       child = ::FindWindowExW(parent, child, className, nullptr)) {
    if (controlId == -1 || ::GetDlgCtrlID(child) == controlId)
      return child;
  }
  return nullptr;
}

std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
    return {};
  }
  // WM_GETTEXTLENGTH leaves out the terminator but the size given to WM_GETTEXT includes it: for
  // "Stop" the length is 4, the buffer 5 and copied 4. The final resize drops the terminator and
  // any surplus, as the reported length may exceed the real one. A timeout of either message gives
  // an empty string, just like a window without text.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

RECT WindowRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

RECT ClientRectOnScreen(HWND window) {
  RECT rect{};
  ::GetClientRect(window, &rect);
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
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

bool IsForeground(HWND window) {
  return ::GetForegroundWindow() == window;
}

bool HasFocus(HWND window) {
  // GetGUIThreadInfo fails unless cbSize is set first.
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
    return false;
  // Focus is kept per thread queue, so this can hold while another program's window is in the
  // foreground.
  return info.hwndFocus == window || ::IsChild(window, info.hwndFocus);
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // True means the message was queued, not that it has been handled.
  return ::PostMessageW(window, message, wParam, lParam) != FALSE;
}

bool WaitUntilResponsive(HWND window, std::chrono::milliseconds timeout) {
  DWORD_PTR result = 0;
  // SMTO_NORMAL keeps waiting for the full timeout even if the system already regards the thread
  // as hung, which a long sleep in a handler can cause; SMTO_ABORTIFHUNG could give up early.
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                               static_cast<UINT>(timeout.count()), &result) != 0;
}

bool WaitOutBusySpell(HWND window, std::chrono::milliseconds busyWithin,
                      std::chrono::milliseconds timeout) {
  using namespace std::chrono_literals;
  // The result is dropped on purpose: if no busy moment is seen, the spell may have ended already,
  // and the last wait decides. The two limits add up, so a call can take about busyWithin plus
  // timeout.
  WaitFor([&] { return !WaitUntilResponsive(window, 50ms); }, busyWithin);
  return WaitUntilResponsive(window, timeout);
}

Process StartOnBareDesktop(const std::wstring& program, const wchar_t* desktopName) {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  return Process::Start(std::wstring(windows) + L"\\explorer.exe",
                        {std::wstring(L"/desktop=") + desktopName + L",1920x1080",
                         win32util::BesideThisProgram(program)});
}

HWND FindDesktopWindow(const wchar_t* desktopName, const wchar_t* className,
                       std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        // The desktop is opened anew on every attempt, since it may not exist yet when polling
        // starts.
        const win32util::Desktop desktop(
            ::OpenDesktopW(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE));
        if (!desktop)
          return false;
        // Kept in a named variable because its address goes through LPARAM and must stay valid
        // until EnumDesktopWindows returns.
        const Visitor visit =
            FindInto(&found, [&](HWND window) { return ClassIs(window, className); });
        ::EnumDesktopWindows(desktop.get(), VisitWindow, reinterpret_cast<LPARAM>(&visit));
        return found != nullptr;
      },
      timeout);
  return found;
}

}  // namespace e2e
