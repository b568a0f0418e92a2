// The wire between the game simulator and the end-to-end driver: the scene's geometry, the
// commands a test sends (WM_COPYDATA) and the shared-memory record of the input it received.
// Windows-only; included by both sides.
#pragma once

#include <windows.h>

#include <cstdint>

#include "win32util/handles.h"
#include "win32util/qpc_clock.h"

namespace gamesim {

inline constexpr wchar_t kWindowTitle[] = L"GameClient";
inline constexpr wchar_t kWindowClass[] = L"QuillfenGameSimulator";
// The bystander: an ordinary top-level window of another program (a browser, a chat) that
// only records what reaches it. It shows no fishing interface.
inline constexpr wchar_t kBystanderTitle[] = L"Bystander";
inline constexpr wchar_t kBystanderClass[] = L"QuillfenBystander";
// A child "Static" of the simulator window whose text is "Caught: <n>  Lost: <m>"; the
// run command's pilot reads it with WM_GETTEXT (see CatchCount in simulator.h).
inline constexpr int kScoreLabelId = 101;

// The ten signature colours, left to right, and where the six probes lie relative to the
// signature's first pixel. A probe is drawn as a block whose top-left pixel is the probe point.
inline constexpr COLORREF kSignature[10] = {0x0A0A0A, 0x0A0A0A, 0x030303, 0x020202, 0x010101,
                                            0x000003, 0x010132, 0x060606, 0x003043, 0x000000};

enum class Probe : int { KeyQ, KeyE, KeyR, LeftClick, RightClick, Key1 };
inline constexpr int kProbeCount = 6;
inline constexpr int kProbeBlock = 6;  // block edge in pixels

struct ProbeSite {
  int dx;
  int dy;
  COLORREF expected;  // the colour the tool compares with
  COLORREF idle;      // the colour that makes the tool do nothing for this probe
};
inline constexpr ProbeSite kProbeSites[kProbeCount] = {
    {0, -10, 0xC5A064, 0x402818},    // KeyQ: lit prompt / dark prompt
    {20, -10, 0xDF8D4E, 0x402818},   // KeyE
    {70, -10, 0xFDA561, 0x402818},   // KeyR
    {120, -10, 0x555555, 0x555555},  // LeftClick: grey = line in the water
    {160, -10, 0x555555, 0x555555},  // RightClick: grey = nothing to do
    {50, -60, 0x003D8B, 0x003D8B},   // Key1: bait present
};
// What the demo shows where the tool must act: line out of the water, net full, no bait.
inline constexpr COLORREF kLineOut = 0x2A7AB0;
inline constexpr COLORREF kNetFull = 0x2020C0;
inline constexpr COLORREF kNoBait = 0x303030;

inline const ProbeSite& SiteOf(Probe probe) {
  return kProbeSites[static_cast<int>(probe)];
}

// Commands: COPYDATASTRUCT.dwData is the command, lpData one CommandArgs. The simulator
// handles each on its UI thread, repaints synchronously, and answers through the result of
// SendMessageW (1 = done, or the value asked for).
enum Command : ULONG_PTR {
  kPlaceClient = 1,     // v = screen x, y of the client area's top-left, client width, height
  kPlaceSignature,      // v = client x, y of the signature's first pixel
  kSetProbe,            // v = probe index, colour
  kSetProbes,           // v[i] = colour of probe i, or CLR_INVALID to leave it; one repaint
  kShowSignature,       // v = 0 hides the signature row, 1 shows it
  kQueryAsyncKeyState,  // v = virtual key; answers GetAsyncKeyState in the simulator's process
};
struct CommandArgs {
  std::int32_t v[6] = {};
};

// One message the simulator window received, with the time it was handled.
struct InputEvent {
  std::uint32_t message = 0;  // WM_KEYDOWN, WM_LBUTTONDBLCLK, ..., or kProbeChanged
  std::uint32_t wParam = 0;   // virtual key for key messages
  std::int32_t lParam = 0;    // as received: scan code in bits 16..23, or client x | y << 16
  std::uint32_t reserved = 0;
  std::uint64_t micros = 0;  // QueryPerformanceCounter in microseconds (see QpcMicros)
};
// Recorded when a probe's colour changed and the new colour is on the screen:
// wParam = probe index, lParam = colour.
inline constexpr std::uint32_t kProbeChanged = WM_APP + 1;
// Posted by the driver (wParam = milliseconds): the window's thread stops reading messages
// for that long, as a hung game does; sent messages wait too. The simulator records
// kHangStarted just before and kHangEnded just after.
inline constexpr std::uint32_t kHang = WM_APP + 2;
inline constexpr std::uint32_t kHangStarted = WM_APP + 3;
inline constexpr std::uint32_t kHangEnded = WM_APP + 4;

inline constexpr std::uint32_t kChannelMagic = 0x51465331;  // "QFS1"
inline constexpr std::uint32_t kEventCapacity = 32768;

// The shared memory named on the simulator's command line (--channel NAME). The driver
// creates it; the simulator fills window and sets ready once its window shows, then appends
// events: it writes events[count] and only then publishes count + 1.
struct Channel {
  std::uint32_t magic;
  volatile LONG ready;
  std::uint64_t window;  // HWND of the simulator's top-level window
  volatile LONG count;
  std::uint32_t capacity;
  InputEvent events[kEventCapacity];
};

// A mapped view of the channel (const on the driver's side), unmapped when its owner goes.
template <typename View>
using ChannelView = win32util::Owned<View*, &::UnmapViewOfFile>;

// Event times are QpcMicros(), the clock of Win32Platform::MonotonicMicros, so tests compare
// the two directly.
using win32util::QpcMicros;

}  // namespace gamesim
