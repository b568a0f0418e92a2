// Icon: a move-only owner of one HICON, empty until a picture is copied into it.
// Shell side of the seam (Win32).
#pragma once

#include <windows.h>

#include <utility>

namespace toolkit {

class Icon {
 public:
  Icon() noexcept = default;
  explicit Icon(HICON handle) noexcept : handle_(handle) {}
  ~Icon() { reset(); }

  Icon(Icon&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Icon& operator=(Icon&& other) noexcept {
    if (this != &other)
      reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  HICON handle() const noexcept { return handle_; }
  bool empty() const noexcept { return handle_ == nullptr; }

  // Takes ownership of `handle` and destroys the icon held before.
  void reset(HICON handle = nullptr) noexcept;
  // Gives up ownership without destroying.
  HICON release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  HICON handle_ = nullptr;
};

}  // namespace toolkit
