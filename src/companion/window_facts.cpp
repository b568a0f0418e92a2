// Facts about the game window and the screen. Windows-only.
#include "companion/window_facts.h"

#include <algorithm>

#include "win32util/handles.h"
#include "win32util/lookup.h"

namespace {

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
  static const auto get = win32util::LookUp<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  constexpr DWORD kCloaked = 14;  // DWMWA_CLOAKED
  DWORD cloaked = 0;
  return get != nullptr && SUCCEEDED(get(window, kCloaked, &cloaked, sizeof(cloaked))) &&
         cloaked != 0;
}

// Visible windows above the game in the z-order whose rectangle meets its client area.
std::vector<CoveringWindow> WindowsOver(HWND game, const RECT& client) {
  std::vector<CoveringWindow> over;
  const HWND console = ::GetConsoleWindow();
  // From the window just above the game up to the top of the z-order.
  for (HWND above = ::GetWindow(game, GW_HWNDPREV); above != nullptr;
       above = ::GetWindow(above, GW_HWNDPREV)) {
    RECT rect{};
    RECT common{};
    if (!::IsWindowVisible(above) || ::IsIconic(above) || !::GetWindowRect(above, &rect) ||
        !::IntersectRect(&common, &rect, &client) || IsCloaked(above)) {
      continue;
    }
    over.push_back({TextOf(above), ClassOf(above), above == console});
  }
  std::reverse(over.begin(), over.end());
  return over;
}

template <typename Function>
Function User32(const char* name) {
  return win32util::LookUp<Function>(L"user32.dll", name);
}

void DescribeAwareness(HWND window, WindowFacts& facts) {
  using Context = HANDLE;
  const auto getContext = User32<Context(WINAPI*)(HWND)>("GetWindowDpiAwarenessContext");
  const auto awarenessOf = User32<int(WINAPI*)(Context)>("GetAwarenessFromDpiAwarenessContext");
  const auto equal = User32<BOOL(WINAPI*)(Context, Context)>("AreDpiAwarenessContextsEqual");
  const auto dpiForWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (dpiForWindow != nullptr)
    facts.windowDpi = static_cast<int>(dpiForWindow(window));
  if (getContext == nullptr || (awarenessOf == nullptr && equal == nullptr))
    return;
  const Context context = getContext(window);
  // The contexts' documented pseudo-handle values.
  const Context perMonitorV2 = reinterpret_cast<Context>(static_cast<INT_PTR>(-4));
  const Context gdiScaled = reinterpret_cast<Context>(static_cast<INT_PTR>(-5));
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
  const RECT screen{0, 0, screenWidth, screenHeight};
  RECT visible{};
  if (!::IntersectRect(&visible, &client, &screen))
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
  facts.client = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
  facts.minimised = ::IsIconic(window) != FALSE;
  facts.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  facts.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  {
    const win32util::WindowDc screen(nullptr);
    if (screen.get() != nullptr)
      facts.screenDpi = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
  }
  if (!facts.minimised)
    facts.covering = WindowsOver(window, facts.client);
  DescribeAwareness(window, facts);
  return facts;
}
