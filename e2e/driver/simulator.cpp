// The game simulator seen from a test: launch, commands, the input record. Windows-only,
// test side.
#include "driver/simulator.h"

#include <cwchar>

#include <atomic>
#include <stdexcept>
#include <string>

#include "driver/desktop.h"
#include "driver/wait.h"

namespace e2e {
namespace {

// Runs the game simulator as a child process and drives it from a test. Launch creates a
// shared-memory channel, passes its name to the child and waits for the child to set the ready
// flag and its window handle there. After that, orders go out as window messages, mostly through
// Command, while the recorded messages come back through the channel, read by index up to its
// count. The signature's position is also kept on this side, so probe positions on screen are
// worked out without asking the simulator.
std::wstring ChannelName() {
  // Together with the process id, the serial gives each launch its own channel name, so several
  // simulators can run at once.
  static std::atomic<int> serial{0};
  return L"Local\\quillfen_sim_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
         std::to_wstring(++serial);
}

// The view is read-only here, so no interlocked call (they write). An aligned 32-bit load
// is atomic on x86, and the fence keeps the events' reads after it.
LONG ReadCount(const gamesim::Channel* channel) {
  const LONG count = channel->count;
  std::atomic_thread_fence(std::memory_order_acquire);
  return count;
}

}  // namespace

bool SimEvent::IsKey() const {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

// The range covers press, release and double-click of the left, right and middle buttons.
// WM_MOUSEMOVE lies just below it and WM_MOUSEWHEEL just above, so neither counts.
bool SimEvent::IsMouse() const {
  return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
}

std::unique_ptr<Simulator> Simulator::Launch(gamesim::Options options) {
  std::unique_ptr<Simulator> simulator(new Simulator());
  simulator->signatureX_ = options.signatureX;
  simulator->signatureY_ = options.signatureY;

  const std::wstring name = ChannelName();
  // Created before the process starts, so the channel exists when the child looks for it. Windows
  // fills such memory with zeros, so ready reads 0 until the child sets it.
  simulator->mapping_.reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                 sizeof(gamesim::Channel), name.c_str()));
  if (!simulator->mapping_)
    throw std::runtime_error("cannot create the simulator's channel");
  simulator->channel_.reset(static_cast<const gamesim::Channel*>(
      ::MapViewOfFile(simulator->mapping_.get(), FILE_MAP_READ, 0, 0, 0)));
  if (!simulator->channel_)
    throw std::runtime_error("cannot map the simulator's channel");

  options.channel = name;
  simulator->process_ = Process::Start(win32util::BesideThisProgram(L"game_simulator.exe"),
                                       gamesim::ToArguments(options));

  const gamesim::Channel* channel = simulator->channel_.get();
  // The wait also ends when the process exits, so an early crash does not cost the full 15
  // seconds. The second look at ready tells that case and a timeout from success.
  if (!WaitFor([&] { return channel->ready != 0 || !simulator->process_.Running(); }, 15s) ||
      channel->ready == 0) {
    throw std::runtime_error("the game simulator did not come up");
  }
  simulator->window_ = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(channel->window));
  return simulator;
}

Simulator::~Simulator() {
  process_.Kill();
}

RECT Simulator::ClientOnScreen() const {
  return ClientRectOnScreen(window_);
}

POINT Simulator::SignatureOnScreen() const {
  return ClientPoint(window_, signatureX_, signatureY_);
}

POINT Simulator::ProbeOnScreen(gamesim::Probe probe) const {
  POINT point = SignatureOnScreen();
  point.x += gamesim::SiteOf(probe).dx;
  point.y += gamesim::SiteOf(probe).dy;
  return point;
}

// WM_COPYDATA gives the receiver its own copy of the arguments, so args need only live until the
// send returns. Success is judged by the send's return value, not by result, so an answer of 0 is
// still an answer. A window that stays silent for 5 seconds causes a throw.
LRESULT Simulator::Command(gamesim::Command command, const gamesim::CommandArgs& args) {
  COPYDATASTRUCT data{};
  data.dwData = command;
  data.cbData = sizeof(args);
  data.lpData = const_cast<gamesim::CommandArgs*>(&args);
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                             5000, &result)) {
    throw std::runtime_error("the game simulator did not answer command " +
                             std::to_string(command));
  }
  return static_cast<LRESULT>(result);
}

void Simulator::PlaceClient(int screenX, int screenY, int width, int height) {
  Command(gamesim::kPlaceClient, {{screenX, screenY, width, height}});
}

void Simulator::PlaceSignature(int clientX, int clientY) {
  Command(gamesim::kPlaceSignature, {{clientX, clientY}});
  // Updated only after the command has succeeded; if it throws, the stored position stays at the
  // last one acknowledged.
  signatureX_ = clientX;
  signatureY_ = clientY;
}

void Simulator::ShowSignature(bool shown) {
  Command(gamesim::kShowSignature, {{shown ? 1 : 0}});
}

void Simulator::SetProbe(gamesim::Probe probe, COLORREF colour) {
  Command(gamesim::kSetProbe, {{static_cast<int>(probe), static_cast<std::int32_t>(colour)}});
}

void Simulator::SetProbes(const std::vector<std::pair<gamesim::Probe, COLORREF>>& probes) {
  gamesim::CommandArgs args;
  for (auto& colour : args.v)
    colour = static_cast<std::int32_t>(CLR_INVALID);
  for (const auto& [probe, colour] : probes) {
    args.v[static_cast<int>(probe)] = static_cast<std::int32_t>(colour);
  }
  Command(gamesim::kSetProbes, args);
}

void Simulator::SetAllProbesIdle() {
  gamesim::CommandArgs args;
  for (int i = 0; i < gamesim::kProbeCount; ++i) {
    // Slot i takes the idle colour of site i, so the order of kProbeSites must match the Probe
    // values that SetProbes uses as indexes.
    args.v[i] = static_cast<std::int32_t>(gamesim::kProbeSites[i].idle);
  }
  Command(gamesim::kSetProbes, args);
}

void Simulator::ShowElements(std::initializer_list<gamesim::Element> calling) {
  gamesim::CommandArgs args;
  for (const gamesim::Element element : calling)
    args.v[static_cast<std::size_t>(element)] = 1;
  Command(gamesim::kSetElements, args);
}

void Simulator::Hang(std::chrono::milliseconds duration) {
  // Taken before the post, so that the wait neither misses the new start event nor accepts one
  // from an earlier hang.
  const std::size_t from = EventCount();
  if (!Post(window_, gamesim::kHang, static_cast<WPARAM>(duration.count())) ||
      !WaitForEvent([](const SimEvent& e) { return e.message == gamesim::kHangStarted; }, from,
                    5s)) {
    throw std::runtime_error("the game simulator did not stop reading its messages");
  }
}

std::int16_t Simulator::AsyncKeyState(int vk) {
  // Keeping the low 16 bits as a signed number makes the key-down bit the sign: 0x8000 becomes
  // -32768, so a held key reads as negative.
  return static_cast<std::int16_t>(Command(gamesim::kQueryAsyncKeyState, {{vk}}));
}

std::size_t Simulator::EventCount() const {
  return static_cast<std::size_t>(ReadCount(channel_.get()));
}

std::vector<SimEvent> Simulator::Events(std::size_t from) const {
  // Read once, before any entry, so the loop stays within what was recorded by then. A from at or
  // past the count gives an empty list.
  const std::size_t count = EventCount();
  std::vector<SimEvent> events;
  for (std::size_t i = from; i < count; ++i) {
    const gamesim::InputEvent& raw = channel_->events[i];
    events.push_back({raw.message, raw.wParam, raw.lParam, raw.micros});
  }
  return events;
}

// Filtering shifts positions, so an index into this result, or its size, is no valid from; take
// that from EventCount.
std::vector<SimEvent> Simulator::InputEvents(std::size_t from) const {
  std::vector<SimEvent> events;
  for (const SimEvent& event : Events(from)) {
    if (event.IsMouse() || (event.IsKey() && event.Vk() != VK_ESCAPE))
      events.push_back(event);
  }
  return events;
}

bool Simulator::WaitForEvent(const std::function<bool(const SimEvent&)>& match, std::size_t from,
                             std::chrono::milliseconds timeout, SimEvent* found) const {
  // Moves on across polls, so each event is tested once: from 5, three events without a match
  // leave it at 8.
  std::size_t next = from;
  return WaitFor(
      [&] {
        for (const SimEvent& event : Events(next)) {
          ++next;
          if (match(event)) {
            if (found != nullptr)
              *found = event;
            return true;
          }
        }
        return false;
      },
      timeout);
}

SimScore ReadScore(HWND window) {
  const HWND label = FindChild(window, L"Static", gamesim::kScoreLabelId);
  if (label == nullptr)
    return {};
  SimScore score;
  // A space in the format matches any run of spaces, so the label's double space is accepted. If
  // only one number can be read, the fresh return value keeps both at -1.
  if (std::swscanf(WindowText(label).c_str(), L"Caught: %d Lost: %d", &score.caught, &score.lost) !=
      2) {
    return {};
  }
  return score;
}

int CatchCount(HWND window) {
  return ReadScore(window).caught;
}

}  // namespace e2e
