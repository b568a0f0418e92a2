// quillfen_check end to end: the real check program beside the game simulator and the real
// quillfen_fisher.exe under Wine. It names a colour shift where the fisher finds nothing,
// finds the very place the fisher fishes at, and copes with bad input. Windows-only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "driver/console_program.h"
#include "driver/driver.h"
#include "driver/text.h"
#include "engine/gui_locator.h"
#include "fisher_fixture.h"
#include "platform/win32/win32_platform.h"
#include "win32util/handles.h"

namespace e2e {
namespace {

constexpr DWORD kFoundExactly = 0;
constexpr DWORD kNotFound = 1;
constexpr DWORD kNoGameWindow = 2;

ConsoleResult RunCheck(
    const std::wstring& program = win32util::BesideThisProgram(L"quillfen_check.exe")) {
  ConsoleResult result = RunConsoleProgram(program, 60s);
  EXPECT_TRUE(result.ended) << "quillfen_check did not end";
  // Redirected to a file, the findings read as a Windows text file: every line ends in CRLF,
  // and no CR stands alone.
  const std::string& bytes = result.bytes;
  std::size_t fault = 0;
  while (fault < bytes.size() &&
         (bytes[fault] == '\n'
              ? fault > 0 && bytes[fault - 1] == '\r'
              : bytes[fault] != '\r' || (fault + 1 < bytes.size() && bytes[fault + 1] == '\n'))) {
    ++fault;
  }
  EXPECT_EQ(fault, bytes.size()) << "a line end at byte " << fault;
  EXPECT_TRUE(bytes.empty() || bytes.back() == '\n');
  return result;
}

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

// The best place, from the English line of the first ranked place.
std::optional<POINT> BestPlace(const std::wstring& output) {
  static const std::wregex line(LR"(\n {5}\((-?\d+), (-?\d+)\): \d+ of 10 match exactly)");
  std::wsmatch match;
  if (!std::regex_search(output, match, line))
    return std::nullopt;
  return POINT{std::stoi(match[1].str()), std::stoi(match[2].str())};
}

// The file the check says it saved the picture to.
std::optional<std::wstring> SavedPicture(const std::wstring& output) {
  static const std::wregex line(LR"(was saved: ([^\n]+))");
  std::wsmatch match;
  if (!std::regex_search(output, match, line))
    return std::nullopt;
  return match[1].str();
}

// Width and height from a PNG file's IHDR chunk; nothing when it is not a PNG.
std::optional<SIZE> PngSize(const std::wstring& path) {
  const File file = OpenFile(path, L"rb");
  if (!file)
    return std::nullopt;
  unsigned char head[24] = {};
  const std::size_t read = std::fread(head, 1, sizeof(head), file.get());
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (read != sizeof(head) || std::memcmp(head, signature, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  auto big = [&](int at) {
    return static_cast<LONG>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 |
                             head[at + 3]);
  };
  return SIZE{big(16), big(20)};
}

class CheckProgram : public FisherTest {
 protected:
  void TearDown() override {
    FisherTest::TearDown();
    if (HasFailure())
      std::printf("quillfen_check said:\n%s\n", ToUtf8(said_).c_str());
  }
  ConsoleResult Check(
      const std::wstring& program = win32util::BesideThisProgram(L"quillfen_check.exe")) {
    ConsoleResult result = RunCheck(program);
    said_ += result.output;
    return result;
  }

  std::unique_ptr<Simulator> game_;
  std::wstring said_;
};

TEST_F(CheckProgram, NamesAColourShiftWhereTheFisherFindsNothing) {
  gamesim::Options options;
  options.signatureShift = 2;
  game_ = Simulator::Launch(options);
  game_->SetAllProbesIdle();
  Start();
  session_->ClickFishingButton();
  ASSERT_TRUE(WaitForStatus(main_, status::kGuiNotFound, 60s)) << ToUtf8(StatusText(main_));

  const ConsoleResult result = Check();
  EXPECT_EQ(result.exitCode, kNotFound);
  EXPECT_TRUE(Contains(result.output, L"Вывод: сдвиг цвета."));
  EXPECT_TRUE(Contains(result.output, L"Finding: a colour shift. "));
  EXPECT_TRUE(Contains(result.output, L"differ by at most 2 units"));
  const std::optional<POINT> best = BestPlace(result.output);
  ASSERT_TRUE(best);
  const POINT signature = game_->SignatureOnScreen();
  EXPECT_LE(std::abs(best->x - signature.x), 1);
  EXPECT_LE(std::abs(best->y - signature.y), 1);

  const std::optional<std::wstring> picture = SavedPicture(result.output);
  ASSERT_TRUE(picture);
  const std::optional<SIZE> size = PngSize(*picture);
  ASSERT_TRUE(size) << ToUtf8(*picture);
  const RECT client = game_->ClientOnScreen();
  EXPECT_EQ(size->cx, client.right - client.left);
  EXPECT_EQ(size->cy, client.bottom - client.top);
  ::DeleteFileW(picture->c_str());
}

TEST_F(CheckProgram, FindsTheExactPlaceTheFisherFishesAtAndItsNextAction) {
  game_ = Simulator::Launch();
  game_->SetAllProbesIdle();
  // No bait: the fisher taps 1 on every pass, and the check must predict just that.
  game_->SetProbe(gamesim::Probe::Key1, gamesim::kNoBait);
  Start();
  const std::size_t from = game_->EventCount();
  session_->ClickFishingButton();
  ASSERT_TRUE(WaitForStatus(main_, status::kFishing, 60s)) << ToUtf8(StatusText(main_));
  EXPECT_TRUE(game_->WaitForEvent([](const SimEvent& e) { return e.IsKeyDown('1'); }, from, 10s));

  const ConsoleResult result = Check();
  EXPECT_EQ(result.exitCode, kFoundExactly);
  EXPECT_TRUE(Contains(result.output, L"the main program will find the interface here"));
  EXPECT_TRUE(Contains(result.output, L"First to act: probe 3, key 1."));
  // Both integrity levels are said; the game, started by the same user, is not above the check.
  EXPECT_TRUE(Contains(result.output, L"Integrity level of the game: ")) << ToUtf8(result.output);
  EXPECT_TRUE(Contains(result.output, L"; of this check: "));
  EXPECT_FALSE(Contains(result.output, L"runs at a higher level"));
  // The place of the fisher's own search, run here through the same Platform.
  Win32Platform platform;
  const ScanRowHooks hooks{[] { return false; }, [](std::int32_t) {}};
  const ScanResult scan =
      ScanForGui(platform, reinterpret_cast<WindowHandle>(game_->Window()),
                 {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}, hooks);
  ASSERT_EQ(scan.outcome, ScanOutcome::Found);
  const std::optional<POINT> best = BestPlace(result.output);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->x, scan.x);
  EXPECT_EQ(best->y, scan.y);
  EXPECT_EQ(best->x, game_->SignatureOnScreen().x);
  EXPECT_EQ(best->y, game_->SignatureOnScreen().y);
  if (const auto picture = SavedPicture(result.output))
    ::DeleteFileW(picture->c_str());
}

// A folder of its own with a copy of the check program, removed afterwards.
class ScratchCopy {
 public:
  ScratchCopy() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"quillfen_check_" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder_.c_str(), nullptr);
    program_ = folder_ + L"\\quillfen_check.exe";
    ::CopyFileW(win32util::BesideThisProgram(L"quillfen_check.exe").c_str(), program_.c_str(),
                FALSE);
    // A folder where the picture would go: no file of that name can be written.
    blocker_ = folder_ + L"\\quillfen_check.png";
    ::CreateDirectoryW(blocker_.c_str(), nullptr);
  }
  ~ScratchCopy() {
    ::RemoveDirectoryW(blocker_.c_str());
    ::DeleteFileW(program_.c_str());
    ::RemoveDirectoryW(folder_.c_str());
  }
  const std::wstring& Program() const { return program_; }

 private:
  std::wstring folder_;
  std::wstring program_;
  std::wstring blocker_;
};

TEST_F(CheckProgram, BadInputIsReportedAndNeverCrashesIt) {
  struct Case {
    const char* name;
    bool game;
    std::function<void(Simulator&)> setUp;
    bool unwritableFolder;
    DWORD exitCode;
    std::vector<std::wstring> says;
  };
  win32util::Window cover;
  const Case cases[] = {
      {"no game window", false, nullptr, false, kNoGameWindow, {L"No game window \"GameClient\""}},
      {"minimised",
       true,
       [](Simulator& game) {
         ::ShowWindow(game.Window(), SW_MINIMIZE);
         ASSERT_TRUE(WaitFor([&] { return ::IsIconic(game.Window()) != FALSE; }, 5s));
       },
       false,
       kNotFound,
       {L"The window is minimised.", L"Nothing to capture: the game window is minimised."}},
      {"zero-sized client",
       true,
       [](Simulator& game) { game.PlaceClient(100, 100, 0, 0); },
       false,
       kNotFound,
       {L"Nothing to capture: the game window has no client area (size 0)."}},
      {"wholly off the screen",
       true,
       [](Simulator& game) { game.PlaceClient(-3000, 100, 640, 400); },
       false,
       kNotFound,
       {L"The client area lies wholly off the screen (every monitor).",
        L"Nothing to capture: the client area lies wholly off the screen (every monitor)."}},
      {"partly off the screen",
       true,
       [](Simulator& game) { game.PlaceClient(-300, 100, 640, 400); },
       false,
       kNotFound,
       {L"The client area runs off the screen (left): 340 x 400 visible.",
        L"Part of the client area is off the screen"}},
      {"covered by a window",
       true,
       [&cover](Simulator& game) {
         const POINT at = game.SignatureOnScreen();
         cover.reset(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Static", L"Cover",
                                       WS_POPUP | WS_VISIBLE, at.x + 5, at.y - 20, 120, 60, nullptr,
                                       nullptr, nullptr, nullptr));
         ASSERT_NE(cover.get(), nullptr);
         ASSERT_TRUE(
             WaitFor([&] { return ScreenPixel(at.x + 5, at.y) != gamesim::kSignature[5]; }, 5s));
       },
       false,
       kNotFound,
       {L"A window lies over the client area: \"Cover\" (class Static).",
        L"the interface is covered or cut at element 5."}},
      {"unwritable folder",
       true,
       nullptr,
       true,
       kFoundExactly,
       {L"The picture was not saved: could not write ", L"Finding: the signature matches exactly"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    said_.clear();
    game_.reset();
    if (c.game) {
      game_ = Simulator::Launch();
      if (c.setUp)
        c.setUp(*game_);
    } else {
      ASSERT_TRUE(WaitFor([] { return ::FindWindowW(nullptr, L"GameClient") == nullptr; }, 5s));
    }
    std::optional<ScratchCopy> copy;
    if (c.unwritableFolder)
      copy.emplace();
    const ConsoleResult result =
        Check(copy ? copy->Program() : win32util::BesideThisProgram(L"quillfen_check.exe"));
    EXPECT_EQ(result.exitCode, c.exitCode);
    for (const std::wstring& line : c.says)
      EXPECT_TRUE(Contains(result.output, line)) << ToUtf8(line);
    if (c.game) {
      // The findings about the window always come.
      EXPECT_TRUE(Contains(result.output, L"The game window \"GameClient\" was found."));
      EXPECT_TRUE(Contains(result.output, L"Screen: 1920 x 1080"));
      // Wine's desktop is one monitor, the primary, and the search covers it.
      EXPECT_TRUE(Contains(result.output,
                           L"The game is on monitor 1 of 1 (\\\\.\\DISPLAY1, the "
                           L"primary): (0, 0) - (1920, 1080), 1920 x 1080."));
      EXPECT_TRUE(Contains(
          result.output, L"The search covers every monitor: (0, 0) - (1920, 1080), 1920 x 1080."));
    }
    cover.reset();
    if (HasFailure())
      std::printf("%s: quillfen_check said:\n%s\n", c.name, ToUtf8(said_).c_str());
    if (const auto picture = SavedPicture(result.output))
      ::DeleteFileW(picture->c_str());
  }
  said_.clear();
}

}  // namespace
}  // namespace e2e
