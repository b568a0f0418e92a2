// Scoped owners of Win32 and GDI handles: each gives its handle back when it goes.
#pragma once

#include <windows.h>

#include <memory>

namespace win32util {

// A handle freed by Free when its owner goes; null means none. The owner is a unique_ptr
// whose pointer is the handle itself, so it moves and resets as one.
template <typename Handle, auto Free>
struct Freer {
  using pointer = Handle;
  void operator()(Handle handle) const { Free(handle); }
};
template <typename Handle, auto Free>
using Owned = std::unique_ptr<Handle, Freer<Handle, Free>>;

// Kernel objects from CreateMutexW, OpenProcess and the like (null on failure, not
// INVALID_HANDLE_VALUE).
using Handle = Owned<HANDLE, &::CloseHandle>;
using Module = Owned<HMODULE, &::FreeLibrary>;
using Desktop = Owned<HDESK, &::CloseDesktop>;
using Icon = Owned<HICON, &::DestroyIcon>;
using Menu = Owned<HMENU, &::DestroyMenu>;
using Bitmap = Owned<HBITMAP, &::DeleteObject>;
using Brush = Owned<HBRUSH, &::DeleteObject>;
using Font = Owned<HFONT, &::DeleteObject>;
// A window this thread created and no object tracks (a message-only window, a test's cover).
using Window = Owned<HWND, &::DestroyWindow>;

// GetDC / ReleaseDC of one window (or of the screen for nullptr).
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr)
      ::ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatible) : dc_(::CreateCompatibleDC(compatible)) {}
  ~MemoryDc() {
    if (dc_ != nullptr)
      ::DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// BeginPaint / EndPaint of one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
  ~PaintScope() { ::EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// Selects an object into a DC and puts the previous one back when it goes, so the DC never
// holds an object that was freed first.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object)
      : dc_(dc),
        previous_(dc != nullptr && object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
  ~Selection() {
    if (ok())
      ::SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  bool ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace win32util
