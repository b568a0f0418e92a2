// Facts about the game window and the screen. Windows-only.
#include "companion/window_facts.h"

#include <algorithm>

#include "win32util/handles.h"
#include "win32util/lookup.h"

namespace {

// Collects what can be learned about one window into a WindowFacts through read-only system
// queries. GatherWindowFacts fills the rectangles first, because the later steps read them: the
// walk over covering windows needs the client area in screen coordinates and the minimised flag.
// Most failed queries are not reported; the field keeps its default or an empty value. The newer
// DPI and cloaking calls are looked up at run time, so a system without them loses only those
// facts.
std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

// A window that Windows keeps visible but does not draw (suspended store apps); asked of
// dwmapi at run time, which older systems and Wine may lack.
bool IsCloaked(HWND window) {
  using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  // Static, so the lookup happens once, on the first call, and not for each window in the walk.
  static const auto get = win32util::LookUp<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  constexpr DWORD kCloaked = 14;  // DWMWA_CLOAKED
  DWORD cloaked = 0;
  // A missing function or a failed query counts as not cloaked, so the window stays in the list.
  return get != nullptr && SUCCEEDED(get(window, kCloaked, &cloaked, sizeof(cloaked))) &&
         cloaked != 0;
}

// Visible windows above the game in the z-order whose rectangle meets its client area.
std::vector<CoveringWindow> WindowsOver(HWND game, const RECT& client) {
  std::vector<CoveringWindow> over;
  // Null when the program has no console; the loop never compares a null window, so no entry is
  // then marked as its own.
  const HWND console = ::GetConsoleWindow();
  // From the window just above the game up to the top of the z-order.
  for (HWND above = ::GetWindow(game, GW_HWNDPREV); above != nullptr;
       above = ::GetWindow(above, GW_HWNDPREV)) {
    RECT rect{};
    RECT common{};
    // The order matters: GetWindowRect must fill rect before IntersectRect reads it. Windows that
    // only touch the client area's edge share no area and are skipped.
    if (!::IsWindowVisible(above) || ::IsIconic(above) || !::GetWindowRect(above, &rect) ||
        !::IntersectRect(&common, &rect, &client) || IsCloaked(above)) {
      continue;
    }
    over.push_back({TextOf(above), ClassOf(above), above == console});
  }
  // The walk goes upwards from the game, so the nearest window came first; the list is kept
  // top-most first.
  std::reverse(over.begin(), over.end());
  return over;
}

template <typename Function>
Function User32(const char* name) {
  return win32util::LookUp<Function>(L"user32.dll", name);
}

struct MonitorCount {
  HMONITOR wanted;
  MonitorFacts* facts;
};

BOOL CALLBACK CountMonitor(HMONITOR each, HDC, LPRECT, LPARAM data) {
  auto* count = reinterpret_cast<MonitorCount*>(data);
  // Counted before the comparison, so numbers start at 1: if the wanted monitor comes second of
  // three, number ends as 2 and count as 3.
  ++count->facts->count;
  if (each == count->wanted)
    count->facts->number = count->facts->count;
  // Goes on even after a match, since stopping there would leave the count short.
  return TRUE;
}

void DescribeMonitor(HWND window, WindowFacts& facts) {
  facts.virtualScreen.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  facts.virtualScreen.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  // The system gives a size, not an edge: left -1920 and width 3840 make right 1920.
  facts.virtualScreen.right = facts.virtualScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  facts.virtualScreen.bottom = facts.virtualScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const HMONITOR on = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  MONITORINFOEXW info{};
  // The size tells GetMonitorInfoW that this is the extended structure, with room for the device
  // name.
  info.cbSize = sizeof(info);
  if (on == nullptr || !::GetMonitorInfoW(on, &info))
    return;
  facts.monitor.device = info.szDevice;
  facts.monitor.rect = info.rcMonitor;
  facts.monitor.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  // A local is enough, as EnumDisplayMonitors makes all its callbacks before it returns.
  MonitorCount count{on, &facts.monitor};
  ::EnumDisplayMonitors(nullptr, nullptr, &CountMonitor, reinterpret_cast<LPARAM>(&count));
}

void DescribeAwareness(HWND window, WindowFacts& facts) {
  using Context = HANDLE;
  const auto getContext = User32<Context(WINAPI*)(HWND)>("GetWindowDpiAwarenessContext");
  const auto awarenessOf = User32<int(WINAPI*)(Context)>("GetAwarenessFromDpiAwarenessContext");
  const auto equal = User32<BOOL(WINAPI*)(Context, Context)>("AreDpiAwarenessContextsEqual");
  const auto dpiForWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  // Done before the return below, so the DPI is recorded even where the awareness cannot be read.
  if (dpiForWindow != nullptr)
    facts.windowDpi = static_cast<int>(dpiForWindow(window));
  if (getContext == nullptr || (awarenessOf == nullptr && equal == nullptr))
    return;
  const Context context = getContext(window);
  // The contexts' documented pseudo-handle values.
  const Context perMonitorV2 = reinterpret_cast<Context>(static_cast<INT_PTR>(-4));
  const Context gdiScaled = reinterpret_cast<Context>(static_cast<INT_PTR>(-5));
  // Asked before the plain awareness value, which is 2 for both per-monitor versions and 0 for GDI
  // scaling as well.
  if (equal != nullptr && equal(context, perMonitorV2)) {
    facts.awarenessRussian = L"учитывает DPI каждого монитора, вторая версия";
    facts.awarenessEnglish = L"per-monitor aware, version 2";
    return;
  }
  if (equal != nullptr && equal(context, gdiScaled)) {
    facts.awarenessRussian = L"не учитывает DPI, система масштабирует GDI";
    facts.awarenessEnglish = L"DPI unaware, GDI scaled";
    return;
  }
  // Without awarenessOf, only the two comparisons above could name the context; -1 leads to the
  // unknown texts.
  switch (awarenessOf == nullptr ? -1 : awarenessOf(context)) {
    case 0:
      facts.awarenessRussian = L"не учитывает DPI: система растягивает окно";
      facts.awarenessEnglish = L"DPI unaware: the system stretches the window";
      break;
    case 1:
      facts.awarenessRussian = L"учитывает системный DPI";
      facts.awarenessEnglish = L"system DPI aware";
      break;
    case 2:
      facts.awarenessRussian = L"учитывает DPI каждого монитора";
      facts.awarenessEnglish = L"per-monitor DPI aware";
      break;
    default:
      facts.awarenessRussian = L"неизвестно (система не назвала)";
      facts.awarenessEnglish = L"unknown (the system gave no valid answer)";
  }
}

}  // namespace

RECT WindowFacts::VisibleClient() const {
  RECT visible{};
  // A client area from x = -100 to 700 on a screen starting at 0 gives 0 to 700.
  if (!::IntersectRect(&visible, &client, &virtualScreen))
    return RECT{};
  return visible;
}

WindowFacts GatherWindowFacts(HWND window) {
  WindowFacts facts;
  facts.window = window;
  ::GetWindowRect(window, &facts.windowRect);
  RECT client{};
  POINT corner{0, 0};
  ::GetClientRect(window, &client);
  ::ClientToScreen(window, &corner);
  // GetClientRect starts at 0, 0, so its right and bottom are the size: corner (100, 130) with 800
  // by 600 gives {100, 130, 900, 730}.
  facts.client = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
  facts.minimised = ::IsIconic(window) != FALSE;
  facts.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  facts.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  DescribeMonitor(window, facts);
  {
    const win32util::WindowDc screen(nullptr);
    if (screen.get() != nullptr)
      facts.screenDpi = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
  }
  // A minimised window shows no client area to cover, so the list stays empty.
  if (!facts.minimised)
    facts.covering = WindowsOver(window, facts.client);
  DescribeAwareness(window, facts);
  return facts;
}
