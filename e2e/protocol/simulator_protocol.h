// The wire between the game simulator and the end-to-end driver: the scene's geometry, the
// commands a test sends (WM_COPYDATA) and the shared-memory record of the input it received.
// Windows-only; included by both sides.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/game_window.h"
#include "engine/probe_id.h"
#include "engine/probes.h"
#include "protocol/game_layout.h"
#include "win32util/handles.h"
#include "win32util/qpc_clock.h"

namespace gamesim {

// The title the tool looks for.
inline constexpr const wchar_t* kWindowTitle = kGameWindowTitle;
inline constexpr wchar_t kWindowClass[] = L"QuillfenGameSimulator";
// The bystander: an ordinary top-level window of another program (a browser, a chat) that
// only records what reaches it. It shows no fishing interface.
inline constexpr wchar_t kBystanderTitle[] = L"Bystander";
inline constexpr wchar_t kBystanderClass[] = L"QuillfenBystander";
// A child "Static" of the simulator window whose text is "Caught: <n>  Lost: <m>"; the
// run command's pilot reads it with WM_GETTEXT (see CatchCount in simulator.h).
inline constexpr int kScoreLabelId = 101;

// The ten signature colours, left to right. The probes lie where the tool's probe table puts
// them relative to the signature's first pixel, and are indexed as its rows are. A probe is
// drawn as a block whose top-left pixel is the probe point.
inline constexpr COLORREF kSignature[10] = {0x0A0A0A, 0x0A0A0A, 0x030303, 0x020202, 0x010101,
                                            0x000003, 0x010132, 0x060606, 0x003043, 0x000000};

// A probe as the tool names it; its index on the wire is its row in the probe table.
using Probe = ProbeId;
inline constexpr int kProbeCount = static_cast<int>(::kProbeCount);
inline constexpr int kProbeBlock = 6;  // block edge in pixels

struct ProbeSite {
  int dx;
  int dy;
  COLORREF expected;  // the colour the tool compares with
  // The colour that makes the tool do nothing for this probe: a dark prompt for a probe that
  // acts on its colour; the expected colour (line in the water, nothing to do, bait present)
  // for one that acts when it is gone.
  COLORREF idle;
  // The colour that makes the tool act: the expected colour for a probe that acts on it; for
  // one that acts when it is gone, what the demo shows there (line out, net full, no bait; any
  // colour but the expected one would do, so a key stands with the bait).
  COLORREF calling;
};
constexpr COLORREF GoneColourOf(ProbeAction action) {
  switch (action) {
    case ProbeAction::LeftDoubleClick:
      return kLineOut;
    case ProbeAction::RightDoubleClick:
      return kNetFull;
    case ProbeAction::TapKey:
    case ProbeAction::PressKey:
      break;
  }
  return kNoBait;
}
constexpr ProbeSite SiteOfRow(const ProbeRow& row) {
  const auto expected = static_cast<COLORREF>(row.color);
  return {row.dx, row.dy, expected, row.firesOnMatch ? kDarkPrompt : expected,
          row.firesOnMatch ? expected : GoneColourOf(row.action)};
}
inline constexpr auto kProbeSites = [] {
  std::array<ProbeSite, kProbeTable.size()> sites{};
  for (std::size_t i = 0; i < sites.size(); ++i)
    sites[i] = SiteOfRow(kProbeTable[i]);
  return sites;
}();
inline const ProbeSite& SiteOf(Probe probe) {
  return kProbeSites[IndexOf(probe)];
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
  // Game-layout mode: v[i] = 1 when element i asks for its answer, 0 when it is quiet; one
  // repaint.
  kSetElements,
};
// Room for every probe's colour (kSetProbes), every element's state (kSetElements) and four
// values (kPlaceClient).
inline constexpr std::size_t kCommandValues = [] {
  std::size_t room = 4;
  room = kProbeTable.size() > room ? kProbeTable.size() : room;
  return kElementCount > room ? kElementCount : room;
}();
struct CommandArgs {
  std::int32_t v[kCommandValues] = {};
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
  InputEvent events[kEventCapacity];
};

// A mapped view of the channel (const on the driver's side), unmapped when its owner goes.
template <typename View>
using ChannelView = win32util::Owned<View*, &::UnmapViewOfFile>;

// Event times are QpcMicros(), one clock across processes, so a test compares them with its own
// QpcMicros() directly.
using win32util::QpcMicros;

}  // namespace gamesim
