// The simulator's top-level window "GameClient". Windows-only, simulator side.
#include "simulator/simulator_window.h"

#include <string>

namespace gamesim {
namespace {

// Runs one top-level window, from registering its class to posting the quit message. The window
// carries a pointer to its object, so messages reach Handle, which puts key and mouse input into
// the channel before acting on it. The scene is changed from two sides: by the driver's
// WM_COPYDATA commands and, in demo mode, by the game, which the timer and the player's input move
// on. Both sides repaint before they append a probe change, so a reader of the record finds the
// new colour already painted.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT_PTR kGameTimer = 1;
constexpr UINT kGameTickMs = 50;
constexpr COLORREF kShore = RGB(96, 120, 60);
// The bystander's plain face: nothing of the fishing interface, so no search finds it.
constexpr COLORREF kBystanderFace = RGB(200, 200, 210);

// The mouse range takes in the down, up and double-click messages of the left, right and middle
// buttons. WM_MOUSEMOVE lies just below it and WM_MOUSEWHEEL just above, so neither fills the
// record.
bool IsRecorded(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

}  // namespace

SimulatorWindow::SimulatorWindow(const Options& options)
    : options_(options), channel_(options.channel) {
  scene_.signature = {options.signatureX, options.signatureY};
  scene_.signatureShift = options.signatureShift;
  scene_.gameLayout = options.mode == Mode::kGameLayout;
  if (options.mode == Mode::kDemo) {
    game_.emplace(options.seed != 0 ? options.seed : static_cast<unsigned>(::GetTickCount()));
    game_->Show(scene_);
  }
}

// After WM_DESTROY window_ is null, so a window the user closed is not destroyed twice. Otherwise
// DestroyWindow sends its messages into Handle here, while the members are still alive.
SimulatorWindow::~SimulatorWindow() {
  if (window_ != nullptr)
    ::DestroyWindow(window_);
}

// The class stays registered, so a second call in the same process fails at RegisterClassW and
// returns false.
bool SimulatorWindow::Create(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  // CS_DBLCLKS: a second click in the double-click time arrives as WM_xBUTTONDBLCLK.
  windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &SimulatorWindow::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  const bool bystander = options_.mode == Mode::kBystander;
  const wchar_t* className = bystander ? kBystanderClass : kWindowClass;
  windowClass.lpszClassName = className;
  if (!::RegisterClassW(&windowClass))
    return false;

  // For a client area at (0, 0) the frame's left and top come out negative. With a frame 8 pixels
  // wide, left is -8, and clientX 120 puts the window at 112 and its client area at 120.
  RECT outer{0, 0, options_.clientWidth, options_.clientHeight};
  ::AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  window_ = ::CreateWindowExW(0, className, bystander ? kBystanderTitle : kWindowTitle, kStyle,
                              options_.clientX + outer.left, options_.clientY + outer.top,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                              instance, this);
  if (window_ == nullptr)
    return false;
  // Made before the label, which gets this brush as its background when it is painted.
  scoreBrush_.reset(::CreateSolidBrush(kShore));
  if (!bystander) {
    // Starts with no size, since its place depends on the client height; WM_SIZE moves it there.
    // The bystander has no label, hence the null checks on score_.
    score_ = ::CreateWindowExW(
        0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScoreLabelId)), instance, nullptr);
  }
  PlaceClient(options_.clientX, options_.clientY, options_.clientWidth, options_.clientHeight);
  UpdateScore();
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::SetForegroundWindow(window_);
  Repaint();
  if (game_)
    ::SetTimer(window_, kGameTimer, kGameTickMs, nullptr);
  // Comes last, so whoever waits for the announcement meets a window that is already placed and
  // painted.
  channel_.AnnounceWindow(window_);
  return true;
}

LRESULT CALLBACK SimulatorWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // CreateWindowExW sends messages before it returns, and their handling needs the handle
    // already.
    static_cast<SimulatorWindow*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<SimulatorWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is attached
  // yet.
  if (self == nullptr)
    return ::DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->Handle(message, wParam, lParam);
  } catch (...) {
    // Nothing may escape a window procedure; a failed step only leaves the scene as it was.
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT SimulatorWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRecorded(message))
    channel_.Append(message, wParam, lParam);
  const std::uint64_t now = ::GetTickCount64();
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    // Claims the erasing is done: Paint covers the client area itself, and an erase before it
    // would flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE: {
      const int width = LOWORD(lParam);
      const int height = HIWORD(lParam);
      // With a client height of 400 the label's top is 372, inside the shore strip that starts at
      // 360 and has the label's background colour.
      if (score_ != nullptr)
        ::MoveWindow(score_, 8, height - 28, width < 16 ? 0 : 220, 20, TRUE);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, RGB(255, 255, 255));
      ::SetBkColor(dc, kShore);
      return reinterpret_cast<LRESULT>(scoreBrush_.get());
    }
    case WM_COPYDATA:
      return RunCommand(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_TIMER:
      if (wParam == kGameTimer && game_) {
        game_->Tick(now);
        ShowGame();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (game_) {
        game_->LeftDoubleClick(now);
        ShowGame();
      }
      return 0;
    case WM_RBUTTONDBLCLK:
      if (game_) {
        game_->RightDoubleClick(now);
        ShowGame();
      }
      return 0;
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN: they are recorded but do not reach the game.
    case WM_KEYDOWN:
      if (game_) {
        game_->KeyDown(static_cast<WORD>(wParam), now);
        ShowGame();
      }
      return 0;
    case kHang:
      channel_.Append(kHangStarted, wParam, 0);
      // Sleep reads no message at all, not even one sent by another thread.
      ::Sleep(static_cast<DWORD>(wParam));
      channel_.Append(kHangEnded, wParam, 0);
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT SimulatorWindow::RunCommand(const COPYDATASTRUCT& data) {
  if (data.cbData < sizeof(CommandArgs) || data.lpData == nullptr)
    return 0;
  const CommandArgs& args = *static_cast<const CommandArgs*>(data.lpData);
  const auto* v = args.v;
  switch (data.dwData) {
    case kPlaceClient:
      PlaceClient(v[0], v[1], v[2], v[3]);
      break;
    case kPlaceSignature:
      scene_.signature = {v[0], v[1]};
      break;
    case kSetProbe:
      if (v[0] < 0 || v[0] >= kProbeCount)
        return 0;
      scene_.probes[v[0]] = static_cast<COLORREF>(v[1]);
      Repaint();
      channel_.Append(kProbeChanged, v[0], v[1]);
      return 1;
    case kSetProbes: {
      const auto before = scene_.probes;
      for (int i = 0; i < kProbeCount; ++i) {
        if (static_cast<COLORREF>(v[i]) != CLR_INVALID)
          scene_.probes[i] = v[i];
      }
      Repaint();
      for (int i = 0; i < kProbeCount; ++i) {
        if (scene_.probes[i] != before[i])
          channel_.Append(kProbeChanged, i, scene_.probes[i]);
      }
      return 1;
    }
    case kSetElements:
      for (std::size_t i = 0; i < kElementCount; ++i)
        scene_.calling[i] = v[i] != 0;
      break;
    case kShowSignature:
      scene_.signatureShown = v[0] != 0;
      break;
    case kQueryAsyncKeyState:
      return static_cast<LRESULT>(static_cast<std::uint16_t>(::GetAsyncKeyState(v[0])));
    default:
      return 0;
  }
  Repaint();
  return 1;
}

void SimulatorWindow::PlaceClient(int x, int y, int width, int height) {
  RECT outer{0, 0, width, height};
  ::AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  ::SetWindowPos(window_, nullptr, x + outer.left, y + outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SimulatorWindow::Paint() {
  const win32util::PaintScope paint(window_);
  const HDC dc = paint.dc();
  RECT client{};
  ::GetClientRect(window_, &client);
  if (options_.mode == Mode::kBystander) {
    ::SetBkColor(dc, kBystanderFace);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  } else if (client.right > 0 && client.bottom > 0) {
    // Drawn off the screen first, so no read of the tool sees half a scene.
    const win32util::MemoryDc canvas(dc);
    // Made from the window's dc, because a new memory dc holds a monochrome bitmap and a bitmap
    // compatible with that would lose the colours.
    const win32util::Bitmap bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
    // Declared last and so destroyed first: the bitmap should leave the canvas before either is
    // deleted.
    const win32util::Selection select(canvas.get(), bitmap.get());
    if (!select.ok())
      return;
    PaintScene(canvas.get(), client.right, client.bottom, scene_);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, canvas.get(), 0, 0, SRCCOPY);
  }
}

void SimulatorWindow::Repaint() {
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ::GdiFlush();
}

void SimulatorWindow::ShowGame() {
  // Show writes into the scene in place, so the old colours are copied first to tell what changed.
  const auto before = scene_.probes;
  const std::wstring caption = scene_.caption;
  game_->Show(scene_);
  // The timer asks for this every 50 ms; without the test an unchanged scene would be redrawn up
  // to 20 times a second.
  if (scene_.probes != before || scene_.caption != caption)
    Repaint();
  for (int i = 0; i < kProbeCount; ++i) {
    if (scene_.probes[i] != before[i])
      channel_.Append(kProbeChanged, i, scene_.probes[i]);
  }
  UpdateScore();
}

void SimulatorWindow::UpdateScore() {
  if (score_ == nullptr)
    return;
  const int caught = game_ ? game_->Caught() : 0;
  const int lost = game_ ? game_->Lost() : 0;
  const std::wstring text =
      L"Caught: " + std::to_wstring(caught) + L"  Lost: " + std::to_wstring(lost);
  wchar_t shown[64] = {};
  ::GetWindowTextW(score_, shown, 64);
  // Setting the same text again would redraw the label on each tick. The buffer of 64 is ample:
  // two ten-digit counts make 36 characters.
  if (text != shown)
    ::SetWindowTextW(score_, text.c_str());
}

}  // namespace gamesim
