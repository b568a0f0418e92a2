// Scoped owners of the GDI handles the program paints and captures with: each gives its
// handle back when it goes. Windows-only.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace gdi {

struct ObjectDeleter {
  void operator()(void* object) const { ::DeleteObject(static_cast<HGDIOBJ>(object)); }
};

// An owned pen, brush, font or bitmap: DeleteObject when it goes.
template <typename Handle>
using Object = std::unique_ptr<std::remove_pointer_t<Handle>, ObjectDeleter>;

using Bitmap = Object<HBITMAP>;
using Brush = Object<HBRUSH>;
using Font = Object<HFONT>;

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

}  // namespace gdi
