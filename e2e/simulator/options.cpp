// The game simulator's command line. Windows-only, simulator side.
#include "simulator/options.h"

#include <initializer_list>
#include <vector>

namespace sim {
namespace {

// Turns the command line into an Options that starts from its defaults, so a number that cannot be
// read leaves its field as it was. One pass walks the words; a switch that takes numbers passes
// the position after it to a helper, which fills the fields through pointers, and the walk then
// steps over those places.
bool ToInt(const std::wstring& text, int* value) {
  try {
    std::size_t used = 0;
    const int parsed = std::stoi(text, &used);
    // stoi stops quietly at the first odd character, so "12px" would pass as 12 without this.
    if (used != text.size())
      return false;
    *value = parsed;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Options ParseOptions(int argc, wchar_t** argv) {
  Options options;
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);  // argv[0] is the program

  auto ints = [&](std::size_t at, std::initializer_list<int*> out) {
    std::size_t i = at;
    for (int* value : out) {
      // Stops at the first missing or bad number and keeps those before it: "--client 10 20 x 400"
      // sets clientX and clientY.
      if (i >= args.size() || !ToInt(args[i], value))
        return;
      ++i;
    }
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (arg == L"--test") {
      options.demo = false;
    } else if (arg == L"--demo") {
      options.demo = true;
    } else if (arg == L"--bystander") {
      options.bystander = true;
      options.demo = false;
    } else if (arg == L"--channel" && i + 1 < args.size()) {
      options.channel = args[++i];
    } else if (arg == L"--client") {
      ints(i + 1,
           {&options.clientX, &options.clientY, &options.clientWidth, &options.clientHeight});
      i += 4;
    } else if (arg == L"--signature") {
      ints(i + 1, {&options.signatureX, &options.signatureY});
      i += 2;
    } else if (arg == L"--signature-shift") {
      ints(i + 1, {&options.signatureShift});
      ++i;
    } else if (arg == L"--seed") {
      int seed = 0;
      if (i + 1 < args.size() && ToInt(args[i + 1], &seed))
        options.seed = static_cast<unsigned>(seed);
      ++i;
    }
  }
  return options;
}

}  // namespace sim
