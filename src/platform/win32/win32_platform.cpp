// The real Platform over user32, gdi32 and kernel32. Windows-only.
#include "platform/win32/win32_platform.h"

#include <windows.h>

#include <cstring>

namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HDC Hdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }

// Scoped GetDC/ReleaseDC pair.
class ScopedWindowDc {
 public:
  explicit ScopedWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~ScopedWindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

class ScopedMemoryDc {
 public:
  explicit ScopedMemoryDc(HDC compatible) : dc_(::CreateCompatibleDC(compatible)) {}
  ~ScopedMemoryDc() {
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  ScopedMemoryDc(const ScopedMemoryDc&) = delete;
  ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(HGDIOBJ object) : object_(object) {}
  ~ScopedGdiObject() {
    if (object_ != nullptr) ::DeleteObject(object_);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
  HGDIOBJ get() const { return object_; }

 private:
  HGDIOBJ object_;
};

// A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
ColorRef DibToColorRef(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace

WindowHandle Win32Platform::FindWindowW(const wchar_t* className, const wchar_t* windowName) {
  return reinterpret_cast<WindowHandle>(::FindWindowW(className, windowName));
}

bool Win32Platform::SetForegroundWindow(WindowHandle window) {
  return ::SetForegroundWindow(Hwnd(window)) != FALSE;
}

std::intptr_t Win32Platform::SendMessageW(WindowHandle window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
  return ::SendMessageW(Hwnd(window), message, wParam, lParam);
}

bool Win32Platform::ScreenToClient(WindowHandle window, ScreenPoint* point) {
  POINT p{point->x, point->y};
  const bool ok = ::ScreenToClient(Hwnd(window), &p) != FALSE;
  point->x = p.x;
  point->y = p.y;
  return ok;
}

DeviceContext Win32Platform::GetDC(WindowHandle window) {
  return reinterpret_cast<DeviceContext>(::GetDC(Hwnd(window)));
}

ColorRef Win32Platform::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
  return ::GetPixel(Hdc(dc), x, y);
}

int Win32Platform::ReleaseDC(WindowHandle window, DeviceContext dc) {
  return ::ReleaseDC(Hwnd(window), Hdc(dc));
}

std::uint32_t Win32Platform::MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) {
  return ::MapVirtualKeyW(code, mapType);
}

std::uint32_t Win32Platform::SendInput(const KeyboardEvent& key) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key.wVk;
  input.ki.wScan = key.wScan;
  input.ki.dwFlags = key.dwFlags;
  input.ki.time = key.time;
  input.ki.dwExtraInfo = key.dwExtraInfo;
  return ::SendInput(1, &input, sizeof(INPUT));
}

void Win32Platform::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                                std::uint32_t data, std::uintptr_t extraInfo) {
  ::mouse_event(flags, dx, dy, data, extraInfo);
}

std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t virtualKey) {
  return ::GetAsyncKeyState(virtualKey);
}

void Win32Platform::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::int32_t Win32Platform::GetSystemMetrics(std::int32_t index) {
  return ::GetSystemMetrics(index);
}

bool Win32Platform::CaptureScreenBand(WindowHandle window, std::int32_t top, std::int32_t width,
                                      std::int32_t rows, ColorRef* out) {
  if (width <= 0 || rows <= 0) return true;
  const HWND hwnd = Hwnd(window);
  RECT client{};
  if (!::IsWindow(hwnd) || !::GetClientRect(hwnd, &client)) return false;
  POINT origin{0, 0};  // screen position of the client area's top-left corner
  if (!::ClientToScreen(hwnd, &origin)) return false;

  ScopedWindowDc windowDc(hwnd);
  if (windowDc.get() == nullptr) return false;
  ScopedMemoryDc memoryDc(windowDc.get());
  if (memoryDc.get() == nullptr) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -rows;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ScopedGdiObject bitmap(::CreateDIBSection(windowDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap.get() == nullptr || bits == nullptr) return false;

  const HGDIOBJ previous = ::SelectObject(memoryDc.get(), bitmap.get());
  // The band's screen row `top`, column 0, in the window's client coordinates.
  const BOOL copied = ::BitBlt(memoryDc.get(), 0, 0, width, rows, windowDc.get(), -origin.x,
                               top - origin.y, SRCCOPY);
  ::GdiFlush();
  ::SelectObject(memoryDc.get(), previous);
  if (!copied) return false;

  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t clientY = top + row - origin.y;
    const bool rowInside = clientY >= client.top && clientY < client.bottom;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t clientX = x - origin.x;
      const bool inside = rowInside && clientX >= client.left && clientX < client.right;
      const std::size_t at = static_cast<std::size_t>(row) * width + x;
      out[at] = inside ? DibToColorRef(pixels[at]) : CLR_INVALID;
    }
  }
  return true;
}

std::uint64_t Win32Platform::MonotonicMicros() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER counter;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  return static_cast<std::uint64_t>(counter.QuadPart / frequency.QuadPart * 1000000 +
                                    counter.QuadPart % frequency.QuadPart * 1000000 /
                                        frequency.QuadPart);
}
