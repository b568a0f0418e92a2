// The simulated desktop behind the engine's Platform seam. Test side of the seam.
#include "support/sim_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <utility>

namespace sim {

namespace {

// A monitor at 100 percent scale has this DPI. A scale becomes a DPI as 96 * percent / 100, so 150
// gives 144, and an unaware caller's coordinates are the physical ones times 96 / dpi.
constexpr std::int32_t kBaseDpi = 96;

// Each thread's number for the desktops' awareness tables, given at its first call (0: none
// yet) and never reused, so a new thread starts unaware even where the system reuses thread
// ids. A plain number, since MinGW-w64's emulated TLS can free a thread_local object's storage
// before its destructor runs at thread exit: with a thread_local map here, 8 of 25 runs of
// engine_tests under Wine hit a page fault in the map's destructor as a worker thread ended.
std::atomic<std::uint64_t> nextThreadNumber{1};
thread_local std::uint64_t threadNumber = 0;

std::uint64_t CallingThreadNumber() {
  if (threadNumber == 0)
    threadNumber = nextThreadNumber.fetch_add(1);
  return threadNumber;
}

// MulDiv: n * numerator / denominator, rounded half away from zero.
std::int32_t MulDiv(std::int64_t n, std::int64_t numerator, std::int64_t denominator) {
  // The denominator must be positive; the DPIs passed in are at least 96. Integer division drops
  // the fraction, so half the denominator is added first, and the negative branch works on the
  // negated product to round as far the other way: 1 * 96 / 192 gives 192 / 192 = 1, and -1 gives
  // -1.
  const std::int64_t product = n * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<std::int32_t>(product >= 0 ? (product + half) / denominator
                                                : -((-product + half) / denominator));
}

// The set 1 scan codes of a US keyboard's digits, letters and Escape: every key a probe may
// send has its real code, whatever the probe table holds.
std::map<std::uint32_t, std::uint32_t> Set1ScanCodes() {
  // Zero gets an entry of its own because its key follows 9 in the code sequence: the loop below
  // gives 1 the code 0x02 and 9 the code 0x0A, and 0 comes next at 0x0B.
  std::map<std::uint32_t, std::uint32_t> codes{{0x1B, 0x01}, {'0', 0x0B}};
  for (std::uint32_t digit = '1'; digit <= '9'; ++digit)
    codes[digit] = 0x02 + (digit - '1');
  const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // Codes run on without a gap inside each letter row but not from row to row, so each row has its
  // own start: E, third in the first row, gets 0x10 + 2 = 0x12.
  const std::uint32_t firsts[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r) {
    for (std::uint32_t i = 0; rows[r][i] != '\0'; ++i)
      codes[static_cast<unsigned char>(rows[r][i])] = firsts[r] + i;
  }
  return codes;
}

DpiAwarenessContext ContextOf(DpiAwareness awareness) {
  return awareness == DpiAwareness::Aware ? SimDesktop::kAwareContext : SimDesktop::kUnawareContext;
}

}  // namespace

SimDesktop::SimDesktop(std::int32_t width, std::int32_t height, ColorRef fill)
    : SimDesktop({Monitor{{0, 0, width, height}}}, fill) {}

// An empty list throws from at(0) here, before front() is reached in the body. The game's client
// area starts as the whole first monitor, which also serves as the primary one in
// GetSystemMetrics.
SimDesktop::SimDesktop(std::vector<Monitor> monitors, ColorRef fill)
    : width_(monitors.at(0).rect.right - monitors.at(0).rect.left),
      height_(monitors.at(0).rect.bottom - monitors.at(0).rect.top),
      client_(monitors.at(0).rect),
      scanCodes_(Set1ScanCodes()) {
  virtual_ = monitors.front().rect;
  for (const Monitor& monitor : monitors) {
    // A scale below 100 is raised to 96 DPI, so 50 gives 96 rather than 48, while 125 gives 120.
    monitors_.push_back({monitor.rect, std::max(kBaseDpi, kBaseDpi * monitor.scale / 100)});
    virtual_ = {std::min(virtual_.left, monitor.rect.left),
                std::min(virtual_.top, monitor.rect.top),
                std::max(virtual_.right, monitor.rect.right),
                std::max(virtual_.bottom, monitor.rect.bottom)};
  }
  const std::int64_t width = std::max(0, virtual_.right - virtual_.left);
  const std::int64_t height = std::max(0, virtual_.bottom - virtual_.top);
  // The buffer covers the bounding box of all monitors, so it also holds points in gaps that no
  // monitor shows; OnMonitor keeps those from being read or written.
  screen_.assign(static_cast<std::size_t>(width * height), fill);
  // This points into monitors_, so it has to come after the loop: a later push_back could move the
  // elements and leave it dangling.
  gameMonitor_ = &MonitorOf(client_);
}

void SimDesktop::SetPixel(std::int32_t x, std::int32_t y, ColorRef color) {
  const std::lock_guard lock(mutex_);
  // A point off every monitor is skipped without an error, which also keeps Index within the
  // buffer.
  if (OnMonitor(x, y))
    screen_[Index(x, y)] = color;
}

ColorRef SimDesktop::PixelAt(std::int32_t x, std::int32_t y) const {
  const std::lock_guard lock(mutex_);
  return OnMonitor(x, y) ? screen_[Index(x, y)] : CLR_INVALID;
}

// The lock is taken anew for each pixel inside SetPixel, so another thread can read the row half
// painted. PaintGame holds it for the whole row.
void SimDesktop::Paint(std::int32_t x, std::int32_t y, const std::vector<ColorRef>& colors) {
  for (std::size_t i = 0; i < colors.size(); ++i) {
    SetPixel(x + static_cast<std::int32_t>(i), y, colors[i]);
  }
}

// Only the title, place and open flag change: a minimised or hung state and a frame set earlier
// stay in force.
void SimDesktop::OpenGameWindow(std::wstring title, Rect client) {
  const std::lock_guard lock(mutex_);
  title_ = std::move(title);
  client_ = client;
  gameMonitor_ = &MonitorOf(client_);
  windowOpen_ = true;
}

void SimDesktop::MoveGameWindow(Rect client) {
  const std::lock_guard lock(mutex_);
  // The pixels already painted stay where they are on the screen, so after a move the window's DC
  // shows whatever lies under its new place. The monitor has to be chosen again with the
  // rectangle, since DC coordinates are scaled by that monitor's DPI.
  client_ = client;
  gameMonitor_ = &MonitorOf(client_);
}

void SimDesktop::CloseGameWindow() {
  const std::lock_guard lock(mutex_);
  // Clearing the flag is enough to end the handle: RectOf then finds no rectangle, so Exists is
  // false, and reads from a game DC still held give CLR_INVALID.
  windowOpen_ = false;
}

void SimDesktop::MinimiseGameWindow(bool minimised) {
  const std::lock_guard lock(mutex_);
  // A minimised window still exists and can be the foreground window, but GetClientRect reports it
  // as empty and hit tests look past it.
  minimised_ = minimised;
}

void SimDesktop::SetGameFrame(Rect frame) {
  const std::lock_guard lock(mutex_);
  // The frame replaces the client area in hit tests alone; client coordinates and pixel reads go
  // on using client_.
  frame_ = frame;
}

void SimDesktop::SetGameHung(bool hung) {
  const std::lock_guard lock(mutex_);
  hung_ = hung;
}

void SimDesktop::AddWindow(WindowHandle window, Rect rect, WindowHandle parent,
                           WindowHandle owner) {
  const std::lock_guard lock(mutex_);
  // The list runs from the topmost window down, so each new window goes in front and covers the
  // earlier ones. The game window is tested after the whole list and so lies beneath them all.
  others_.insert(others_.begin(), {window, rect, parent, owner});
}

void SimDesktop::RemoveWindow(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // A removed window may still be held in foreground_; GetForegroundWindow checks that it exists
  // and answers 0 if not.
  std::erase_if(others_, [&](const Window& other) { return other.handle == window; });
}

void SimDesktop::GiveForegroundTo(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // Unlike SetForegroundWindow, this leaves no entry in Foregrounds and does not check the handle,
  // so a test's own change is not mistaken for the engine's.
  foreground_ = window;
}

void SimDesktop::MovePointer(ScreenPoint point) {
  const std::lock_guard lock(mutex_);
  // Until a point is set here or by an absolute mouse move, the pointer counts as being at the
  // centre of the client area and follows the window.
  pointer_ = point;
}

void SimDesktop::SetDisplayScale(int percent) {
  const std::lock_guard lock(mutex_);
  // Every monitor gets the same scale while its physical rectangle stays as it was. The game's
  // monitor pointer remains valid because the elements are changed in place.
  for (Screen& monitor : monitors_)
    monitor.dpi = std::max(kBaseDpi, kBaseDpi * percent / 100);
}

void SimDesktop::SetGameDpiAwareness(DpiAwareness awareness) {
  const std::lock_guard lock(mutex_);
  gameAwareness_ = awareness;
}

void SimDesktop::PaintGame(std::int32_t x, std::int32_t y, const std::vector<ColorRef>& colors) {
  const std::lock_guard lock(mutex_);
  // One DC pixel fills the physical pixels from its own start up to the start of the next. At 144
  // DPI in an unaware window, pixel 0 covers offset 0 alone and pixel 1 covers offsets 1 and 2, so
  // neighbours leave no gap. In an aware window each covers one pixel.
  auto block = [&](std::int32_t dc, std::int32_t origin) {
    return std::pair{origin + DcToPhysical(dc), origin + DcToPhysical(dc + 1)};
  };
  const auto [top, bottom] = block(y, client_.top);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const auto [left, right] = block(x + static_cast<std::int32_t>(i), client_.left);
    for (std::int64_t py = top; py < bottom; ++py) {
      for (std::int64_t px = left; px < right; ++px) {
        // From here x and y are screen points and hide the DC coordinates of the same names.
        const auto x = static_cast<std::int32_t>(px);
        const auto y = static_cast<std::int32_t>(py);
        if (OnMonitor(x, y))
          screen_[Index(x, y)] = colors[i];
      }
    }
  }
}

void SimDesktop::RemoveDpiCalls() {
  const std::lock_guard lock(mutex_);
  // After this both DPI context calls answer 0. Threads keep whatever awareness they had set
  // before.
  dpiCalls_ = false;
}

void SimDesktop::HideGameDpiAwareness() {
  const std::lock_guard lock(mutex_);
  // Only the query fails; the awareness itself still decides how the window's DC is scaled.
  gameAwarenessReadable_ = false;
}

DpiAwareness SimDesktop::CallingThreadDpiAwareness() const {
  // A separate mutex guards the table because ForCaller gets here while its callers hold mutex_.
  // Where both are held, mutex_ is taken first, and that order must stay the same to avoid a
  // deadlock.
  const std::lock_guard lock(awarenessMutex_);
  const auto found = threadAwareness_.find(CallingThreadNumber());
  return found == threadAwareness_.end() ? DpiAwareness::Unaware : found->second;
}

void SimDesktop::ShiftWindowDcReadsPastTopLeft() {
  const std::lock_guard lock(mutex_);
  shiftPastTopLeft_ = true;
}

std::uint64_t SimDesktop::PixelReads() const {
  const std::lock_guard lock(mutex_);
  return pixelReads_;
}

std::uint64_t SimDesktop::MetricsQueries() const {
  const std::lock_guard lock(mutex_);
  return metricsQueries_;
}

void SimDesktop::RecordPixelValues() {
  const std::lock_guard lock(mutex_);
  // Recording starts with the next GetPixel and does not clear earlier values. Pixels copied by
  // CaptureBand are not included.
  recordPixelValues_ = true;
}

std::vector<ColorRef> SimDesktop::PixelValues() const {
  // The records are returned as copies made under the lock, so a test can look at them while a
  // worker thread is still adding to them.
  const std::lock_guard lock(mutex_);
  return pixelValues_;
}

std::optional<ColorRef> SimDesktop::CapturedBand::At(std::int32_t x, std::int32_t y) const {
  if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
    return std::nullopt;
  return pixels[static_cast<std::size_t>(y - rect.top) * (rect.right - rect.left) +
                (x - rect.left)];
}

std::vector<SimDesktop::CapturedBand> SimDesktop::CapturedBands() const {
  const std::lock_guard lock(mutex_);
  return capturedBands_;
}

int SimDesktop::Captures() const {
  const std::lock_guard lock(mutex_);
  return captures_;
}

int SimDesktop::CaptureSessions() const {
  const std::lock_guard lock(mutex_);
  return captureSessions_;
}

int SimDesktop::ClientAreaReads() const {
  const std::lock_guard lock(mutex_);
  return clientAreaReads_;
}

void SimDesktop::FailCaptureOfBandAt(std::int32_t top) {
  const std::lock_guard lock(mutex_);
  // The value is compared with the top passed to CaptureBand, in screen coordinates, and must
  // match exactly: a band that merely contains this row still succeeds. The failure lasts for
  // later captures too.
  failingBands_.insert(top);
}

void SimDesktop::RefuseCaptureSessions() {
  // Sessions already begun are not affected; only BeginScreenCapture looks at this.
  const std::lock_guard lock(mutex_);
  refuseCaptureSessions_ = true;
}

int SimDesktop::OpenDcs() const {
  // Window DCs, screen DCs and capture sessions share this count, so it returns to 0 when
  // everything taken has been given back.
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
  // This replaces the built-in code if there is one. Setting 0 makes the key look unmapped, since
  // MapVirtualKeyW also answers 0 for a key it does not find.
  scanCodes_[virtualKey] = scanCode;
}

void SimDesktop::HoldEscape(std::uint64_t from, std::uint64_t until) {
  const std::lock_guard lock(mutex_);
  // The key is down from `from` up to but not including `until`. Intervals may overlap or lie
  // ahead, because each query compares them with the clock at that moment.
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
  // Nothing runs here: Sleep picks the action up once the clock reaches its time. An action set
  // for a time already past runs at the next Sleep, even one of 0 ms.
  timed_.emplace(time, std::move(action));
}

WindowHandle SimDesktop::FindWindowW(const wchar_t* className, const wchar_t* windowName) {
  const std::lock_guard lock(mutex_);
  // Counted before any check, so lookups that find nothing count as well.
  ++findWindowCalls_;
  // The game window's class is never asked for by name.
  if (!windowOpen_ || className != nullptr)
    return 0;
  // A null name matches any title; otherwise the whole title must be equal, including case.
  if (windowName != nullptr && title_ != windowName)
    return 0;
  return kGameWindow;
}

bool SimDesktop::SetForegroundWindow(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // The attempt is recorded before the handle is checked, so a test also sees calls for a window
  // that is gone. Such a call leaves the foreground unchanged.
  foregrounds_.push_back({now_, window});
  if (!Exists(window))
    return false;
  foreground_ = window;
  return true;
}

std::intptr_t SimDesktop::SendMessageTimeoutW(WindowHandle window, std::uint32_t message,
                                              std::uintptr_t wParam, std::intptr_t lParam,
                                              std::uint32_t flags, std::uint32_t timeoutMs,
                                              std::uintptr_t* result) {
  // The answer is carried out of the locked block because Sleep takes mutex_ itself and runs timed
  // actions, which may call the desktop again.
  bool hung = false;
  {
    const std::lock_guard lock(mutex_);
    messages_.push_back({now_, window, message, wParam, lParam, flags, timeoutMs});
    if (!Exists(window))
      return 0;
    hung = hung_ && window == kGameWindow;
  }
  if (hung) {
    // A hung window uses up the whole timeout on the virtual clock: with 200 ms, Now() is 200
    // higher when the call fails. The caller's result is left untouched.
    Sleep(timeoutMs);
    return 0;
  }
  if (result != nullptr)
    *result = 0;
  return 1;
}

bool SimDesktop::IsWindow(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  return Exists(window);
}

bool SimDesktop::IsIconic(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  return window == kGameWindow && windowOpen_ && minimised_;
}

WindowHandle SimDesktop::GetForegroundWindow() {
  const std::lock_guard lock(mutex_);
  return Exists(foreground_) ? foreground_ : 0;
}

WindowHandle SimDesktop::GetAncestor(WindowHandle window, std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  if (!Exists(window) || (flags != win::kGaRoot && flags != win::kGaRootOwner))
    return 0;
  // `window` trails one step behind `up`, so it ends on the last handle before 0. For a child
  // whose parent has an owner, kGaRoot gives the parent and kGaRootOwner the owner. The links a
  // test sets must not form a loop, or this would not end.
  for (WindowHandle up = window; up != 0; up = ParentOrOwner(up, flags == win::kGaRootOwner))
    window = up;
  return window;
}

bool SimDesktop::GetCursorPos(ScreenPoint* point) {
  const std::lock_guard lock(mutex_);
  // The position is kept in physical pixels and turned into the caller's coordinates by the scale
  // of the monitor the pointer is on.
  const ScreenPoint physical = pointer_.value_or(
      ScreenPoint{(client_.left + client_.right) / 2, (client_.top + client_.bottom) / 2});
  *point = ForCaller(physical, MonitorAt(physical));
  return true;
}

WindowHandle SimDesktop::WindowFromPoint(ScreenPoint point) {
  const std::lock_guard lock(mutex_);
  // The rectangles are physical; point is in the calling thread's coordinates.
  auto contains = [&](const Rect& physical, const Screen& monitor) {
    // The rectangle is converted rather than the point, because each window's own monitor gives
    // its scale, while a point in the caller's coordinates does not yet tell which monitor it lies
    // on. Right and bottom edges are outside.
    const Rect rect = ForCaller(physical, monitor);
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
  };
  for (const Window& window : others_) {
    if (contains(window.rect, MonitorOf(window.rect)))
      return window.handle;
  }
  return windowOpen_ && !minimised_ && contains(frame_.value_or(client_), GameMonitor())
             ? kGameWindow
             : 0;
}

bool SimDesktop::GetClientRect(WindowHandle window, WindowRect* rect) {
  const std::lock_guard lock(mutex_);
  // The game's client area is scaled for the calling thread: 1200 physical pixels from the
  // monitor's corner at 144 DPI read as 800 to an unaware thread. Once the game window is closed
  // RectOf finds nothing and the call fails.
  const std::optional<Rect> found =
      window == kGameWindow && windowOpen_ ? std::optional<Rect>(CallerClient()) : RectOf(window);
  if (!found)
    return false;
  if (window == kGameWindow && minimised_) {
    *rect = {};  // a minimised window's client area is empty
    return true;
  }
  *rect = {0, 0, found->right - found->left, found->bottom - found->top};
  return true;
}

bool SimDesktop::ScreenToClient(WindowHandle window, ScreenPoint* point) {
  const std::lock_guard lock(mutex_);
  const std::optional<Rect> rect =
      window == kGameWindow && windowOpen_ ? std::optional<Rect>(CallerClient()) : RectOf(window);
  if (!rect)
    return false;
  // The point is changed in place and must already be in the calling thread's coordinates, the
  // same ones CallerClient uses for the corner subtracted here.
  point->x -= rect->left;
  point->y -= rect->top;
  return true;
}

DeviceContext SimDesktop::GetDC(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // Each GetDC for the screen returns the same handle value; the counters, not the handles, tell
  // how many are out.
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
  // Failed reads count too, whatever the DC or the point.
  ++pixelReads_;
  ColorRef color = CLR_INVALID;
  if (dc == kScreenDc) {
    color = ReadThroughWindow(x, y);  // the screen shows the game window where it covers it
  } else if (dc == kGameDc && windowOpen_) {
    // Wine's shift: the point the off-screen amount, each axis rounded down to a multiple of
    // 32, up and left of the one asked for.
    const std::int32_t offLeft = virtual_.left - client_.left;
    const std::int32_t offTop = virtual_.top - client_.top;
    const bool shifted = shiftPastTopLeft_ && (offLeft > 0 || offTop > 0);
    // With the client area 100 pixels past the left edge the shift is 100 / 32 * 32 = 96: asking
    // for x = 200 reads 104, and asking for x = 50 reads -46, which lies outside the DC and gives
    // CLR_INVALID.
    const std::int32_t dx = shifted && offLeft > 0 ? offLeft / 32 * 32 : 0;
    const std::int32_t dy = shifted && offTop > 0 ? offTop / 32 * 32 : 0;
    color = ReadGameDc(x - dx, y - dy);
  }
  // CLR_INVALID is recorded as well, so the list has one entry for each read since recording
  // began.
  if (recordPixelValues_)
    pixelValues_.push_back(color);
  return color;
}

int SimDesktop::ReleaseDC(WindowHandle window, DeviceContext dc) {
  const std::lock_guard lock(mutex_);
  // The window and the DC must belong together, or the count stays as it is. Whether the game
  // window is still open is not asked, so its DC can be given back after it closes.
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
  // As UIPI: injected, so counted as sent, but never delivered.
  if (AboveCaller(foreground_)) {
    // The caller gets the same answer as for a delivered key, so only DroppedInputs and the
    // missing entry in Keys show the loss. With no existing foreground window the key is recorded
    // as delivered.
    ++droppedInputs_;
    return 1;
  }
  keys_.push_back({now_, key});
  return 1;
}

void SimDesktop::mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t,
                             std::uintptr_t) {
  // Only exactly this set of flags counts as a move. Any other event is handled as a button event
  // at the current pointer position, and its dx and dy are ignored.
  constexpr std::uint32_t kAbsoluteMove =
      win::kMouseMove | win::kMouseAbsolute | win::kMouseVirtualDesk;
  std::function<void(std::uint32_t)> hook;
  {
    const std::lock_guard lock(mutex_);
    if (flags == kAbsoluteMove) {
      // Normalised coordinates cover the physical virtual screen, whatever the caller's
      // awareness: pixel n * size / 65536.
      const std::int64_t width = virtual_.right - virtual_.left;
      const std::int64_t height = virtual_.bottom - virtual_.top;
      // On a virtual screen 1920 wide starting at 0, dx 32768 gives pixel 960 and dx 65535 gives
      // 1919, the last one. The product needs 64 bits.
      const ScreenPoint to{virtual_.left + static_cast<std::int32_t>(dx * width / 65536),
                           virtual_.top + static_cast<std::int32_t>(dy * height / 65536)};
      pointer_ = to;
      // The number of button events so far goes with the move, so a test can place moves among
      // clicks made at the same virtual time. Moves are not subject to the integrity check and do
      // not call the hook.
      moves_.push_back({now_, dx, dy, to, mouse_.size()});
      return;
    }
    const ScreenPoint at = pointer_.value_or(
        ScreenPoint{(client_.left + client_.right) / 2, (client_.top + client_.bottom) / 2});
    // A click is judged by the window under the pointer, while SendInput judges a key by the
    // foreground window.
    if (AboveCaller(WindowAtLocked(at))) {
      ++droppedInputs_;
      return;
    }
    mouse_.push_back({now_, flags});
    hook = mouseHook_;
  }
  // Called after the lock is released, so the hook may itself use the desktop, for instance to
  // paint what a click brings up.
  if (hook)
    hook(flags);
}

std::int16_t SimDesktop::GetAsyncKeyState(std::int32_t virtualKey) {
  const std::lock_guard lock(mutex_);
  if (virtualKey != win::kVkEscape) {
    const auto [first, last] = heldKeys_.equal_range(virtualKey);
    for (auto it = first; it != last; ++it) {
      if (it->second.from <= now_ && now_ < it->second.until)
        return static_cast<std::int16_t>(0x8000);
    }
    return 0;
  }
  if (!standstill_ && std::chrono::steady_clock::now() - lastClockMove_ > kStandstillLimit) {
    standstill_ = true;
    ADD_FAILURE() << "Escape asked for " << kStandstillLimit.count()
                  << " s of real time with the virtual clock standing still at " << now_
                  << " ms: a loop that never sleeps";
  }
  if (standstill_)
    return static_cast<std::int16_t>(0x8001);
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
    if (milliseconds > 0)
      lastClockMove_ = std::chrono::steady_clock::now();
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
  const std::lock_guard lock(mutex_);
  ++metricsQueries_;
  // Sizes are those the calling thread sees, so the same index can give different answers to an
  // aware and an unaware thread.
  const Rect primary = ForCaller(monitors_.front().rect, monitors_.front());
  Rect around = primary;
  for (const Screen& monitor : monitors_) {
    const Rect seen = ForCaller(monitor.rect, monitor);
    // Each monitor is scaled about its own corner before the box is formed. Two monitors 1920 wide
    // side by side at 144 DPI are seen by an unaware thread at 0 to 1280 and 1920 to 3200, so the
    // virtual width is 3200.
    around = {std::min(around.left, seen.left), std::min(around.top, seen.top),
              std::max(around.right, seen.right), std::max(around.bottom, seen.bottom)};
  }
  switch (index) {
    case win::kSmCxScreen:
      return primary.right - primary.left;
    case win::kSmCyScreen:
      return primary.bottom - primary.top;
    case win::kSmXVirtualScreen:
      return around.left;
    case win::kSmYVirtualScreen:
      return around.top;
    case win::kSmCxVirtualScreen:
      return around.right - around.left;
    case win::kSmCyVirtualScreen:
      return around.bottom - around.top;
  }
  return 0;
}

DpiAwarenessContext SimDesktop::GetWindowDpiAwarenessContext(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // One answer, 0, stands for every cause: no such calls, an unreadable awareness, another window
  // or a closed one.
  if (!dpiCalls_ || !gameAwarenessReadable_ || window != kGameWindow || !windowOpen_)
    return 0;
  return ContextOf(gameAwareness_);
}

DpiAwarenessContext SimDesktop::SetThreadDpiAwarenessContext(DpiAwarenessContext context) {
  const std::lock_guard lock(mutex_);
  // The per-monitor-aware pseudo handle is taken as Windows takes it, for the aware context.
  const bool aware = context == kAwareContext || context == win::kDpiContextPerMonitorAware;
  if (!dpiCalls_ || (context != kUnawareContext && !aware))
    return 0;  // an invalid context leaves the thread as it is
  // Read before awarenessMutex_ is taken below, because CallingThreadDpiAwareness takes that mutex
  // itself. The caller can pass the returned context back to restore the thread's earlier state;
  // other threads are not affected.
  const DpiAwarenessContext previous = ContextOf(CallingThreadDpiAwareness());
  const std::lock_guard awarenessLock(awarenessMutex_);
  threadAwareness_[CallingThreadNumber()] = aware ? DpiAwareness::Aware : DpiAwareness::Unaware;
  return previous;
}

// The session given to the engine. It keeps no state of its own and passes each call to the
// desktop, which does the locking and counting. It holds a reference and calls the desktop as it
// is destroyed, so it must not outlive the desktop.
class SimDesktop::Capture final : public ScreenCapture {
 public:
  explicit Capture(SimDesktop& desktop) : desktop_(desktop) {}
  ~Capture() override { desktop_.EndCapture(); }
  // A copy would end the same session twice and lower the count of open DCs once too often.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::optional<WindowRect> ClientOnScreen() override { return desktop_.SessionClient(); }
  bool CaptureBandAt(const WindowRect& client, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t rows, ColorRef* out) override {
    return desktop_.CaptureBand(client, left, top, width, rows, out);
  }

 private:
  SimDesktop& desktop_;
};

std::unique_ptr<ScreenCapture> SimDesktop::BeginScreenCapture(WindowHandle window) {
  const std::lock_guard lock(mutex_);
  // A refusal returns before the counters change, so only sessions really begun are counted.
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

std::optional<Rect> SimDesktop::SessionClient() {
  const std::lock_guard lock(mutex_);
  // Counted on each call, even when the window is closed and there is no rectangle to give. The
  // rectangle is in the calling thread's coordinates.
  ++clientAreaReads_;
  return windowOpen_ ? std::optional<Rect>(CallerClient()) : std::nullopt;
}

bool SimDesktop::CaptureBand(const Rect& client, std::int32_t left, std::int32_t top,
                             std::int32_t width, std::int32_t rows, ColorRef* out) {
  const std::lock_guard lock(mutex_);
  ++captures_;
  if (!windowOpen_ || failingBands_.contains(top))
    return false;
  // As the Win32 capture does: copied from the window's DC at the offsets within the client
  // area where the session last read it, which after a move is not where the window is.
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t y = top + row;
    for (std::int32_t column = 0; column < width; ++column) {
      const std::int32_t x = left + column;
      const bool inClient =
          x >= client.left && x < client.right && y >= client.top && y < client.bottom;
      out[static_cast<std::size_t>(row) * width + column] =
          inClient ? ReadGameDc(x - client.left, y - client.top) : CLR_INVALID;
    }
  }
  if (recordPixelValues_) {
    capturedBands_.push_back({{left, top, left + width, top + rows},
                              {out, out + static_cast<std::size_t>(width) * rows}});
  }
  return true;
}

void SimDesktop::SetWindowProcess(WindowHandle window, std::uint32_t processId) {
  const std::lock_guard lock(mutex_);
  processes_[window] = processId;
}

void SimDesktop::SetIntegrityLevel(std::uint32_t processId, std::uint32_t level) {
  const std::lock_guard lock(mutex_);
  integrity_[processId] = level;
}

void SimDesktop::HideIntegrityLevel(std::uint32_t processId) {
  const std::lock_guard lock(mutex_);
  // Only GetProcessIntegrityLevel fails for this process; AboveCaller still uses its level, so
  // input can be dropped although the engine cannot read why.
  hiddenIntegrity_.insert(processId);
}

int SimDesktop::DroppedInputs() const {
  const std::lock_guard lock(mutex_);
  return droppedInputs_;
}

std::vector<PointerMoveRecord> SimDesktop::PointerMoves() const {
  const std::lock_guard lock(mutex_);
  return moves_;
}

std::uint32_t SimDesktop::GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) {
  const std::lock_guard lock(mutex_);
  const std::uint32_t process = Exists(window) ? ProcessOf(window) : 0;
  if (processId != nullptr)
    *processId = process;
  // The thread id is made up from the process id, so that it differs from it and is 0 only when
  // the process is 0, as for a window that does not exist.
  return process == 0 ? 0 : process + 1;
}

std::uint32_t SimDesktop::GetCurrentProcessId() {
  return kOwnProcess;
}

bool SimDesktop::GetProcessIntegrityLevel(std::uint32_t processId, std::uint32_t* level) {
  const std::lock_guard lock(mutex_);
  if (processId == 0 || hiddenIntegrity_.contains(processId))
    return false;
  const auto found = integrity_.find(processId);
  *level = found == integrity_.end() ? kMediumIntegrity : found->second;
  return true;
}

std::uint32_t SimDesktop::ProcessOf(WindowHandle window) const {
  // Like the other private lookups below, this takes no lock of mutex_ and relies on the calling
  // method holding it. A process set by a test goes before the defaults.
  const auto found = processes_.find(window);
  if (found != processes_.end())
    return found->second;
  return window == kGameWindow ? kGameProcess : kOtherProcess;
}

bool SimDesktop::AboveCaller(WindowHandle window) const {
  if (!Exists(window))
    return false;
  auto level = [&](std::uint32_t process) {
    const auto found = integrity_.find(process);
    return found == integrity_.end() ? kMediumIntegrity : found->second;
  };
  // Only a strictly higher level blocks input; a window at the engine's own level receives it.
  // Processes with no level set count as medium on both sides.
  return level(ProcessOf(window)) > level(kOwnProcess);
}

// Searches in the same order as WindowFromPoint but in physical pixels throughout, so the result
// does not depend on the calling thread's awareness.
WindowHandle SimDesktop::WindowAtLocked(ScreenPoint at) const {
  auto contains = [&](const Rect& rect) {
    return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
  };
  for (const Window& window : others_) {
    if (contains(window.rect))
      return window.handle;
  }
  return windowOpen_ && !minimised_ && contains(frame_.value_or(client_)) ? kGameWindow : 0;
}

std::optional<Rect> SimDesktop::RectOf(WindowHandle window) const {
  if (window == kGameWindow)
    return windowOpen_ ? std::optional<Rect>(client_) : std::nullopt;
  for (const Window& other : others_) {
    if (other.handle == window)
      return other.rect;
  }
  return std::nullopt;
}

WindowHandle SimDesktop::ParentOrOwner(WindowHandle window, bool followOwner) const {
  for (const Window& other : others_) {
    // A parent takes precedence over an owner, and the owner counts only when asked for. The game
    // window is not in this list, so a climb that reaches it ends there.
    if (other.handle == window)
      return other.parent != 0 ? other.parent : followOwner ? other.owner : 0;
  }
  return 0;
}

bool SimDesktop::Exists(WindowHandle window) const {
  return window != 0 && RectOf(window).has_value();
}

bool SimDesktop::OnMonitor(std::int32_t x, std::int32_t y) const {
  return std::any_of(monitors_.begin(), monitors_.end(), [&](const Screen& monitor) {
    return x >= monitor.rect.left && x < monitor.rect.right && y >= monitor.rect.top &&
           y < monitor.rect.bottom;
  });
}

const SimDesktop::Screen& SimDesktop::MonitorOf(const Rect& rect) const {
  const Screen* best = &monitors_.front();
  std::int64_t bestArea = 0;
  for (const Screen& monitor : monitors_) {
    const std::int64_t width = std::min(rect.right, monitor.rect.right) -
                               static_cast<std::int64_t>(std::max(rect.left, monitor.rect.left));
    const std::int64_t height = std::min(rect.bottom, monitor.rect.bottom) -
                                static_cast<std::int64_t>(std::max(rect.top, monitor.rect.top));
    // Only a strictly larger overlap wins, so a tie goes to the monitor listed first, and a
    // rectangle that touches none gets the first monitor. A window from x = 1800 to 2200 across an
    // edge at 1920 has 120 columns on one side and 280 on the other, and so belongs to the second.
    if (width > 0 && height > 0 && width * height > bestArea) {
      best = &monitor;
      bestArea = width * height;
    }
  }
  return *best;
}

const SimDesktop::Screen& SimDesktop::GameMonitor() const {
  return *gameMonitor_;
}

const SimDesktop::Screen& SimDesktop::MonitorAt(ScreenPoint point) const {
  // The point is treated as a rectangle of one pixel, so a point off every monitor falls back to
  // the first one.
  return MonitorOf({point.x, point.y, point.x + 1, point.y + 1});
}

std::size_t SimDesktop::Index(std::int32_t x, std::int32_t y) const {
  // The point must lie within the virtual screen, which callers ensure with OnMonitor. Subtracting
  // the corner allows negative coordinates: with the left edge at -1920 and a width of 3840, the
  // pixel 5 columns in and 2 rows down is at 2 * 3840 + 5 = 7685.
  return static_cast<std::size_t>(y - virtual_.top) * (virtual_.right - virtual_.left) +
         static_cast<std::size_t>(x - virtual_.left);
}

ScreenPoint SimDesktop::ForCaller(ScreenPoint physical, const Screen& monitor) const {
  if (CallingThreadDpiAwareness() == DpiAwareness::Aware)
    return physical;
  const Rect& corner = monitor.rect;
  // Only the distance from the monitor's corner is scaled; the corner stays at its physical place.
  // On a monitor starting at 1920 with 144 DPI, x = 2220 becomes 1920 + 300 * 96 / 144 = 2120.
  return {corner.left + MulDiv(physical.x - corner.left, kBaseDpi, monitor.dpi),
          corner.top + MulDiv(physical.y - corner.top, kBaseDpi, monitor.dpi)};
}

Rect SimDesktop::ForCaller(const Rect& physical, const Screen& monitor) const {
  // The corners are rounded separately, so touching rectangles still touch after scaling, but
  // equal widths may come out different: at 144 DPI offsets 0 to 1 stay 0 to 1, while 1 to 2
  // become 1 to 1.
  const ScreenPoint topLeft = ForCaller(ScreenPoint{physical.left, physical.top}, monitor);
  const ScreenPoint bottomRight = ForCaller(ScreenPoint{physical.right, physical.bottom}, monitor);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Rect SimDesktop::CallerClient() const {
  return ForCaller(client_, GameMonitor());
}

std::int64_t SimDesktop::DcToPhysical(std::int32_t dc) const {
  if (gameAwareness_ == DpiAwareness::Aware)
    return dc;
  // Logical pixel n of an unaware window covers physical [n * dpi / 96, (n + 1) * dpi / 96),
  // at the dpi of the monitor that holds most of it.
  const std::int64_t scaled = static_cast<std::int64_t>(dc) * GameMonitor().dpi;
  // Negative values are rounded down too, as plain division would round them towards zero. At 144
  // DPI pixel 1 starts at 1 and pixel -1 at -2, so pixel -1 covers -2 and -1 and meets pixel 0
  // without overlap.
  return scaled >= 0 ? scaled / kBaseDpi : -((-scaled + kBaseDpi - 1) / kBaseDpi);
}

ColorRef SimDesktop::ReadGameDc(std::int32_t x, std::int32_t y) const {
  // A minimised window's DC shows nothing: under Wine every GetPixel of it is CLR_INVALID.
  if (minimised_)
    return CLR_INVALID;
  // An unaware window's DC is as large as its logical client area.
  const bool aware = gameAwareness_ == DpiAwareness::Aware;
  const Screen& monitor = GameMonitor();
  // Scaled about the monitor's corner, as an unaware thread sees the window.
  auto size = [&](std::int32_t from, std::int32_t to, std::int32_t corner) {
    return aware ? to - from
                 : MulDiv(to - corner, kBaseDpi, monitor.dpi) -
                       MulDiv(from - corner, kBaseDpi, monitor.dpi);
  };
  if (x < 0 || y < 0 || x >= size(client_.left, client_.right, monitor.rect.left) ||
      y >= size(client_.top, client_.bottom, monitor.rect.top)) {
    return CLR_INVALID;
  }
  const std::int64_t screenX = client_.left + DcToPhysical(x);
  const std::int64_t screenY = client_.top + DcToPhysical(y);
  if (screenX >= client_.right || screenY >= client_.bottom)
    return CLR_INVALID;
  return ReadThroughWindow(static_cast<std::int32_t>(screenX), static_cast<std::int32_t>(screenY));
}

ColorRef SimDesktop::ReadThroughWindow(std::int32_t x, std::int32_t y) const {
  // The part of a client area that lies off every monitor shows nothing.
  return OnMonitor(x, y) ? screen_[Index(x, y)] : CLR_INVALID;
}

void SimDesktop::TakeHotKey(std::uint32_t modifiers, std::uint32_t virtualKey) {
  const std::lock_guard lock(mutex_);
  // Combinations held by others are kept in a list of their own, so HotKeys does not show them and
  // UnregisterHotKey cannot free them.
  takenHotKeys_.push_back({0, 0, modifiers & ~win::kModNoRepeat, virtualKey});
}

std::vector<SimDesktop::HotKey> SimDesktop::HotKeys() const {
  const std::lock_guard lock(mutex_);
  return hotKeys_;
}

std::uint64_t SimDesktop::GetTickCount64() {
  // Ticks come from the virtual clock that stamps the records, so time the engine measures agrees
  // with them and moves on with Sleep, not with real time.
  return Now();
}

bool SimDesktop::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                std::uint32_t virtualKey) {
  const std::lock_guard lock(mutex_);
  // MOD_NOREPEAT changes the key's auto-repeat, not which combination it is.
  auto same = [&](const HotKey& held) {
    return (held.modifiers & ~win::kModNoRepeat) == (modifiers & ~win::kModNoRepeat) &&
           held.virtualKey == virtualKey;
  };
  if (std::ranges::any_of(takenHotKeys_, same) || std::ranges::any_of(hotKeys_, same))
    return false;
  // As Wine's server does: a second registration of the same window and id replaces the
  // first, whose combination is free again.
  std::erase_if(hotKeys_,
                [&](const HotKey& held) { return held.window == window && held.id == id; });
  hotKeys_.push_back({window, id, modifiers, virtualKey});
  return true;
}

bool SimDesktop::UnregisterHotKey(WindowHandle window, int id) {
  const std::lock_guard lock(mutex_);
  return std::erase_if(hotKeys_, [&](const HotKey& held) {
           return held.window == window && held.id == id;
         }) != 0;
}

void SimDesktop::HoldKey(std::int32_t virtualKey, std::uint64_t from, std::uint64_t until) {
  const std::lock_guard lock(mutex_);
  heldKeys_.insert({virtualKey, {from, until}});
}

void SimDesktop::SetGameGuiFlags(std::uint32_t flags) {
  const std::lock_guard lock(mutex_);
  gameGuiFlags_ = flags;
}

bool SimDesktop::GetGUIThreadInfo(std::uint32_t threadId, std::uint32_t* flags) {
  const std::lock_guard lock(mutex_);
  if (threadId == 0)
    return false;
  *flags = threadId == kGameProcess + 1 ? gameGuiFlags_ : 0;
  return true;
}

void SimDesktop::SetWindowTitle(WindowHandle window, std::wstring title) {
  const std::lock_guard lock(mutex_);
  titles_[window] = std::move(title);
}

std::vector<std::pair<WindowHandle, int>> SimDesktop::ShowWindowCalls() const {
  const std::lock_guard lock(mutex_);
  return showWindowCalls_;
}

int SimDesktop::GetWindowTextW(WindowHandle window, wchar_t* text, int size) {
  const std::lock_guard lock(mutex_);
  if (size <= 0)
    return 0;
  text[0] = L'\0';
  if (!Exists(window))
    return 0;
  std::wstring title;
  if (window == kGameWindow) {
    title = title_;
  } else if (const auto found = titles_.find(window); found != titles_.end()) {
    title = found->second;
  }
  const std::size_t length = std::min(title.size(), static_cast<std::size_t>(size - 1));
  title.copy(text, length);
  text[length] = L'\0';
  return static_cast<int>(length);
}

bool SimDesktop::ShowWindowAsync(WindowHandle window, int cmdShow) {
  const std::lock_guard lock(mutex_);
  showWindowCalls_.emplace_back(window, cmdShow);
  if (!Exists(window))
    return false;
  if (window == kGameWindow && cmdShow == win::kSwRestore)
    minimised_ = false;
  return true;
}

void SimDesktop::GiveUserInput() {
  const std::lock_guard lock(mutex_);
  lastUserInput_ = now_;
}

void SimDesktop::UserMovesPointer(ScreenPoint point) {
  const std::lock_guard lock(mutex_);
  const ScreenPoint from = userPointer_.value_or(pointer_.value_or(
      ScreenPoint{(client_.left + client_.right) / 2, (client_.top + client_.bottom) / 2}));
  pointer_ = point;
  constexpr std::int32_t kSlackPx = 4;
  if (std::abs(point.x - from.x) > kSlackPx || std::abs(point.y - from.y) > kSlackPx) {
    lastUserInput_ = now_;
    userPointer_ = point;
  }
}

void SimDesktop::WatchUserInput(bool on) {
  const std::lock_guard lock(mutex_);
  userInputWatchEvents_.emplace_back(on, now_);
  if (on && userInputWatches_++ == 0)
    userInputWatchBegan_ = now_;
  else if (!on && userInputWatches_ > 0)
    --userInputWatches_;
}

std::vector<std::pair<bool, std::uint64_t>> SimDesktop::UserInputWatchEvents() const {
  const std::lock_guard lock(mutex_);
  return userInputWatchEvents_;
}

bool SimDesktop::WatchingUserInput() const {
  const std::lock_guard lock(mutex_);
  return userInputWatches_ > 0;
}

bool SimDesktop::GetLastUserInputTick(std::uint32_t* tick) {
  const std::lock_guard lock(mutex_);
  if (userInputWatches_ == 0 || !lastUserInput_ || *lastUserInput_ < userInputWatchBegan_)
    return false;
  *tick = static_cast<std::uint32_t>(*lastUserInput_);
  return true;
}

}  // namespace sim
