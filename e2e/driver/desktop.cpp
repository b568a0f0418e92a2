// Windows of other processes on the shared Wine desktop. Windows-only, test side.
#include "driver/desktop.h"

#include "driver/wait.h"

namespace e2e {
namespace {

struct ProcessWindowQuery {
  DWORD processId;
  const wchar_t* className;
  const wchar_t* title;
  HWND found = nullptr;
};

bool ClassIs(HWND window, const wchar_t* className) {
  if (className == nullptr)
    return true;
  wchar_t actual[256] = {};
  ::GetClassNameW(window, actual, 256);
  return ::lstrcmpiW(actual, className) == 0;
}

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<ProcessWindowQuery*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != query->processId || !ClassIs(window, query->className))
    return TRUE;
  if (query->title != nullptr && WindowText(window) != query->title)
    return TRUE;
  query->found = window;
  return FALSE;
}

}  // namespace

HWND FindTopWindow(const wchar_t* className, const wchar_t* title,
                   std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitFor([&] { return (found = ::FindWindowW(className, title)) != nullptr; }, timeout);
  return found;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                       std::chrono::milliseconds timeout) {
  ProcessWindowQuery query{processId, className, title};
  WaitFor(
      [&] {
        query.found = nullptr;
        ::EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&query));
        return query.found != nullptr;
      },
      timeout);
  return query.found;
}

HWND FindChild(HWND parent, const wchar_t* className, int controlId) {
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

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(window, message, wParam, lParam) != FALSE;
}

bool WaitUntilResponsive(HWND window, std::chrono::milliseconds timeout) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                               static_cast<UINT>(timeout.count()), &result) != 0;
}

}  // namespace e2e
