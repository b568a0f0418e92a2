// The simulated desktop behind the engine's Platform seam. Test side of the seam.
#include "support/sim_desktop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace sim {

SimDesktop::SimDesktop(std::int32_t width, std::int32_t height, ColorRef fill)
    : width_(width),
      height_(height),
      screen_(static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0), fill),
      client_{0, 0, width, height},
      // Set 1 scan codes of the keys the worker sends, and Escape.
      scanCodes_{{0x1B, 0x01}, {0x31, 0x02}, {0x51, 0x10}, {0x45, 0x12}, {0x52, 0x13}} {}

void SimDesktop::SetPixel(std::int32_t x, std::int32_t y, ColorRef color) {
  const std::lock_guard lock(mutex_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  screen_[static_cast<std::size_t>(y) * width_ + x] = color;
}

ColorRef SimDesktop::PixelAt(std::int32_t x, std::int32_t y) const {
  const std::lock_guard lock(mutex_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return CLR_INVALID;
  return screen_[static_cast<std::size_t>(y) * width_ + x];
}

void SimDesktop::Fill(ColorRef color) {
  const std::lock_guard lock(mutex_);
  std::fill(screen_.begin(), screen_.end(), color);
}

void SimDesktop::Paint(std::int32_t x, std::int32_t y, const std::vector<ColorRef>& colors) {
  for (std::size_t i = 0; i < colors.size(); ++i) {
    SetPixel(x + static_cast<std::int32_t>(i), y, colors[i]);
  }
}

void SimDesktop::OpenGameWindow(std::wstring title, Rect client) {
  const std::lock_guard lock(mutex_);
  title_ = std::move(title);
  client_ = client;
  windowOpen_ = true;
}

void SimDesktop::MoveGameWindow(Rect client) {
  const std::lock_guard lock(mutex_);
  client_ = client;
}

void SimDesktop::CloseGameWindow() {
  const std::lock_guard lock(mutex_);
  windowOpen_ = false;
}

void SimDesktop::ShiftWindowDcReadsPastTopLeft() {
  const std::lock_guard lock(mutex_);
  shiftPastTopLeft_ = true;
}

std::uint64_t SimDesktop::PixelReads() const {
  const std::lock_guard lock(mutex_);
  return pixelReads_;
}

int SimDesktop::Captures() const {
  const std::lock_guard lock(mutex_);
  return captures_;
}

int SimDesktop::CaptureSessions() const {
  const std::lock_guard lock(mutex_);
  return captureSessions_;
}

void SimDesktop::FailCaptureOfBandAt(std::int32_t top) {
  const std::lock_guard lock(mutex_);
  failingBands_.insert(top);
}

void SimDesktop::RefuseCaptureSessions() {
  const std::lock_guard lock(mutex_);
  refuseCaptureSessions_ = true;
}

int SimDesktop::OpenDcs() const {
  const std::lock_guard lock(mutex_);
  return openDcs_;
}

int SimDesktop::ScreenDcs() const {
  const std::lock_guard lock(mutex_);
  return screenDcs_;
}

int SimDesktop::FindWindowCalls() const {
  const std::lock_guard lock(mutex_);
  return findWindowCalls_;
}

void SimDesktop::SetScanCode(std::uint32_t virtualKey, std::uint32_t scanCode) {
  const std::lock_guard lock(mutex_);
  scanCodes_[virtualKey] = scanCode;
}

void SimDesktop::HoldEscape(std::uint64_t from, std::uint64_t until) {
  const std::lock_guard lock(mutex_);
  escape_.push_back({from, until});
}

std::vector<std::uint64_t> SimDesktop::EscapeQueryTimes() const {
  const std::lock_guard lock(mutex_);
  return escapeQueries_;
}

std::vector<KeyRecord> SimDesktop::Keys() const {
  const std::lock_guard lock(mutex_);
  return keys_;
}

std::vector<MouseRecord> SimDesktop::Mouse() const {
  const std::lock_guard lock(mutex_);
  return mouse_;
}

std::vector<MessageRecord> SimDesktop::Messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<ForegroundRecord> SimDesktop::Foregrounds() const {
  const std::lock_guard lock(mutex_);
  return foregrounds_;
}

void SimDesktop::OnMouseEvent(std::function<void(std::uint32_t flags)> hook) {
  const std::lock_guard lock(mutex_);
  mouseHook_ = std::move(hook);
}

std::uint64_t SimDesktop::Now() const {
  const std::lock_guard lock(mutex_);
  return now_;
}

void SimDesktop::At(std::uint64_t time, std::function<void()> action) {
  const std::lock_guard lock(mutex_);
  timed_.emplace(time, std::move(action));
}

WindowHandle SimDesktop::FindWindowW(const wchar_t* className, const wchar_t* windowName) {
  const std::lock_guard lock(mutex_);
  ++findWindowCalls_;
  // The game window's class is never asked for by name.
  if (!windowOpen_ || className != nullptr)
    return 0;
  if (windowName != nullptr && title_ != windowName)
    return 0;
  return kGameWindow;
}

bool SimDesktop::SetForegroundWindow(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  foregrounds_.push_back({now_, window});
  return window == kGameWindow && windowOpen_;
}

std::intptr_t SimDesktop::SendMessageW(WindowHandle window, std::uint32_t message,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
  const std::lock_guard lock(mutex_);
  messages_.push_back({now_, window, message, wParam, lParam});
  return 0;
}

bool SimDesktop::ScreenToClient(WindowHandle window, ScreenPoint* point) {
  const std::lock_guard lock(mutex_);
  if (window != kGameWindow || !windowOpen_)
    return false;
  point->x -= client_.left;
  point->y -= client_.top;
  return true;
}

bool SimDesktop::GetClientRect(WindowHandle window, WindowRect* rect) {
  const std::lock_guard lock(mutex_);
  if (window != kGameWindow || !windowOpen_)
    return false;
  *rect = WindowRect{0, 0, client_.right - client_.left, client_.bottom - client_.top};
  return true;
}

DeviceContext SimDesktop::GetDC(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  if (window == 0) {
    ++openDcs_;
    ++screenDcs_;
    return kScreenDc;
  }
  if (window != kGameWindow || !windowOpen_)
    return 0;
  ++openDcs_;
  return kGameDc;
}

ColorRef SimDesktop::GetPixel(DeviceContext dc, std::int32_t x, std::int32_t y) {
  const std::lock_guard lock(mutex_);
  ++pixelReads_;
  if (dc == kScreenDc)
    return ReadThroughWindow(x, y);  // the screen shows the game window where it covers it
  if (dc != kGameDc || !windowOpen_)
    return CLR_INVALID;
  std::int64_t screenX = static_cast<std::int64_t>(x) + client_.left;
  std::int64_t screenY = static_cast<std::int64_t>(y) + client_.top;
  if (x < 0 || y < 0 || screenX >= client_.right || screenY >= client_.bottom)
    return CLR_INVALID;
  if (shiftPastTopLeft_ && (client_.left < 0 || client_.top < 0)) {
    screenX -= client_.left < 0 ? -client_.left / 32 * 32 : 0;
    screenY -= client_.top < 0 ? -client_.top / 32 * 32 : 0;
  }
  return ReadThroughWindow(static_cast<std::int32_t>(screenX), static_cast<std::int32_t>(screenY));
}

int SimDesktop::ReleaseDC(WindowHandle window, DeviceContext dc) {
  const std::lock_guard lock(mutex_);
  const bool screen = window == 0 && dc == kScreenDc;
  if (!screen && (window != kGameWindow || dc != kGameDc))
    return 0;
  --openDcs_;
  return 1;
}

std::uint32_t SimDesktop::MapVirtualKeyW(std::uint32_t code, std::uint32_t mapType) {
  const std::lock_guard lock(mutex_);
  if (mapType != win::kMapVkToVsc)
    return 0;
  const auto found = scanCodes_.find(code);
  return found == scanCodes_.end() ? 0 : found->second;
}

std::uint32_t SimDesktop::SendInput(const KeyboardEvent& key) {
  const std::lock_guard lock(mutex_);
  keys_.push_back({now_, key});
  return 1;
}

void SimDesktop::mouse_event(std::uint32_t flags, std::uint32_t, std::uint32_t, std::uint32_t,
                             std::uintptr_t) {
  std::function<void(std::uint32_t)> hook;
  {
    const std::lock_guard lock(mutex_);
    mouse_.push_back({now_, flags});
    hook = mouseHook_;
  }
  if (hook)
    hook(flags);
}

std::int16_t SimDesktop::GetAsyncKeyState(std::int32_t virtualKey) {
  const std::lock_guard lock(mutex_);
  if (virtualKey != win::kVkEscape)
    return 0;
  escapeQueries_.push_back(now_);
  bool down = false;
  bool pressedSince = false;  // a press began after the previous query, as Windows' low bit
  for (const Interval& held : escape_) {
    if (held.from <= now_ && now_ < held.until)
      down = true;
    if (static_cast<std::int64_t>(held.from) > lastEscapeQuery_ && held.from <= now_) {
      pressedSince = true;
    }
  }
  lastEscapeQuery_ = static_cast<std::int64_t>(now_);
  return static_cast<std::int16_t>((down ? 0x8000 : 0) | (pressedSince ? 1 : 0));
}

void SimDesktop::Sleep(std::uint32_t milliseconds) {
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard lock(mutex_);
    now_ += milliseconds;
    const auto end = timed_.upper_bound(now_);
    for (auto it = timed_.begin(); it != end; ++it)
      due.push_back(std::move(it->second));
    timed_.erase(timed_.begin(), end);
  }
  for (auto& action : due)
    action();
  // A thread sleeping on a virtual clock would otherwise spin and starve the other thread.
  std::this_thread::yield();
}

std::int32_t SimDesktop::GetSystemMetrics(std::int32_t index) {
  if (index == win::kSmCxScreen)
    return width_;
  if (index == win::kSmCyScreen)
    return height_;
  return 0;
}

class SimDesktop::Capture final : public ScreenCapture {
 public:
  explicit Capture(SimDesktop& desktop) : desktop_(desktop) {}
  ~Capture() override { desktop_.EndCapture(); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  bool CaptureBand(std::int32_t top, std::int32_t width, std::int32_t rows,
                   ColorRef* out) override {
    return desktop_.CaptureBand(top, width, rows, out);
  }

 private:
  SimDesktop& desktop_;
};

std::unique_ptr<ScreenCapture> SimDesktop::BeginScreenCapture(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  if (window != kGameWindow || !windowOpen_ || refuseCaptureSessions_)
    return nullptr;
  ++captureSessions_;
  ++openDcs_;  // a session holds the window's DC until it ends
  return std::make_unique<Capture>(*this);
}

void SimDesktop::EndCapture() {
  const std::lock_guard lock(mutex_);
  --openDcs_;
}

bool SimDesktop::CaptureBand(std::int32_t top, std::int32_t width, std::int32_t rows,
                             ColorRef* out) {
  const std::lock_guard lock(mutex_);
  ++captures_;
  if (!windowOpen_ || failingBands_.contains(top))
    return false;
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t y = top + row;
    for (std::int32_t x = 0; x < width; ++x) {
      const bool inClient =
          x >= client_.left && x < client_.right && y >= client_.top && y < client_.bottom;
      out[static_cast<std::size_t>(row) * width + x] =
          inClient ? ReadThroughWindow(x, y) : CLR_INVALID;
    }
  }
  return true;
}

std::uint64_t SimDesktop::MonotonicMicros() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

ColorRef SimDesktop::ReadThroughWindow(std::int32_t x, std::int32_t y) const {
  // The part of a client area that lies off the screen shows nothing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return CLR_INVALID;
  return screen_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace sim
