// The real Platform: each member forwards to the Win32 call it is named after. Windows-only.
#pragma once

#include <memory>

#include "engine/platform.h"

class Win32Platform final : public Platform {
 public:
  WindowHandle FindWindowW(const wchar_t* className, const wchar_t* windowName) override;
  bool SetForegroundWindow(WindowHandle window) override;
  std::intptr_t SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam,
                                    std::uint32_t flags, std::uint32_t timeoutMs,
                                    std::uintptr_t* result) override;
  bool IsWindow(WindowHandle window) override;
  bool IsIconic(WindowHandle window) override;
  WindowHandle GetForegroundWindow() override;
  WindowHandle GetAncestor(WindowHandle window, std::uint32_t flags) override;
  bool GetCursorPos(ScreenPoint* point) override;
  WindowHandle WindowFromPoint(ScreenPoint point) override;
  bool GetClientRect(WindowHandle window, WindowRect* rect) override;
  bool ScreenToClient(WindowHandle window, ScreenPoint* point) override;
  DeviceContext GetDC(WindowHandle window) override;
  ColorRef GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) override;
  int ReleaseDC(WindowHandle window, DeviceContext dc) override;
  std::uint32_t MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) override;
  std::uint32_t SendInput(const KeyboardEvent& key) override;
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uintptr_t extraInfo) override;
  std::int16_t GetAsyncKeyState(std::int32_t virtualKey) override;
  void Sleep(std::uint32_t milliseconds) override;
  std::int32_t GetSystemMetrics(std::int32_t index) override;
  DpiAwarenessContext GetWindowDpiAwarenessContext(WindowHandle window) override;
  DpiAwarenessContext SetThreadDpiAwarenessContext(DpiAwarenessContext context) override;
  std::unique_ptr<ScreenCapture> BeginScreenCapture(WindowHandle window) override;
  std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  bool GetProcessIntegrityLevel(std::uint32_t processId, std::uint32_t* level) override;
  std::uint64_t GetTickCount64() override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  bool GetGUIThreadInfo(std::uint32_t threadId, std::uint32_t* flags) override;
  bool GetLastUserInputTick(std::uint32_t* tick) override;
  void WatchUserInput(bool on) override;
  int GetWindowTextW(WindowHandle window, wchar_t* text, int size) override;
  bool ShowWindowAsync(WindowHandle window, int cmdShow) override;
};
