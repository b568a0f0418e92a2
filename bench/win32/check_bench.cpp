// The check's time from outside: quillfen_check.exe against the game simulator, started and
// waited for as a user's double click starts it, beside an empty console program built the
// same way (the start of a Wine process alone) and its floor, a program that finds the game
// window and reads one pixel of it (the least any check does: user32, gdi32 and the display
// driver loaded), in alternate rounds; medians and their ratios. Windows-only, under Wine.
// Usage: check_bench [--short] [--rounds N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/process.h"
#include "driver/simulator.h"
#include "median.h"
#include "win32util/handles.h"
#include "win32util/program_path.h"
#include "win32util/qpc_clock.h"

namespace {

using namespace std::chrono_literals;

// From CreateProcess to the end of the process, its output into NUL; -1 when it did not end.
double RunMs(const std::wstring& program, HANDLE output, DWORD* code) {
  const std::uint64_t start = win32util::QpcMicros();
  const e2e::Process process = e2e::Process::Start(program, {}, output);
  if (!process.Wait(30s))
    return -1;
  *code = process.ExitCode();
  return static_cast<double>(win32util::QpcMicros() - start) / 1000.0;
}

int Run(int rounds) {
  const auto game = e2e::Simulator::Launch();
  game->SetAllProbesIdle();
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const win32util::Handle nul(::CreateFileW(L"NUL", GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                            OPEN_EXISTING, 0, nullptr));
  const std::wstring check = win32util::BesideThisProgram(L"quillfen_check.exe");
  const std::wstring empty = win32util::BesideThisProgram(L"empty_console.exe");
  const std::wstring floor = win32util::BesideThisProgram(L"pixel_floor.exe");

  std::vector<double> checkMs;
  std::vector<double> emptyMs;
  std::vector<double> floorMs;
  bool failed = false;
  // Round 0 is untimed; the three alternate, so a slow stretch falls on each alike.
  for (int round = 0; round <= rounds; ++round) {
    DWORD emptyCode = 1;
    DWORD floorCode = 1;
    DWORD checkCode = 1;
    const double e = RunMs(empty, nul.get(), &emptyCode);
    const double f = RunMs(floor, nul.get(), &floorCode);
    const double c = RunMs(check, nul.get(), &checkCode);
    if (e < 0 || f < 0 || c < 0 || emptyCode != 0 || floorCode != 0 || checkCode != 0) {
      std::printf(
          "FAILED: empty %.1f ms (exit %lu), floor %.1f ms (exit %lu), check %.1f ms "
          "(exit %lu)\n",
          e, emptyCode, f, floorCode, c, checkCode);
      failed = true;
    }
    if (round == 0)
      continue;
    emptyMs.push_back(e);
    floorMs.push_back(f);
    checkMs.push_back(c);
  }
  const double e = Median(emptyMs);
  const double f = Median(floorMs);
  const double c = Median(checkMs);
  std::printf("check bench: median of %d rounds\n", rounds);
  std::printf("  an empty console program   %8.1f ms\n", e);
  std::printf("  the game's window, a pixel %8.1f ms\n", f);
  std::printf("  quillfen_check             %8.1f ms\n", c);
  std::printf("check_ms %.1f floor_ms %.1f empty_ms %.1f check/floor %.2f check/empty %.2f\n", c, f,
              e, c / f, c / e);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  int rounds = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0)
      rounds = 3;
    else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
  }
  try {
    return Run(rounds);
  } catch (const std::exception& error) {
    std::printf("FAILED: %s\n", error.what());
    return 1;
  }
}
