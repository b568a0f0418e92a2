// The game simulator's command line, written and read. Windows-only.
#include "protocol/simulator_options.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace gamesim {
namespace {

constexpr const wchar_t* kModeArguments[] = {L"--test", L"--demo", L"--bystander",
                                             L"--game-layout"};

std::optional<Mode> ModeNamed(const std::wstring& arg) {
  for (std::size_t m = 0; m < std::size(kModeArguments); ++m) {
    if (arg == kModeArguments[m])
      return static_cast<Mode>(m);
  }
  return std::nullopt;
}

bool ToInt(const std::wstring& text, int* value) {
  try {
    std::size_t used = 0;
    const int parsed = std::stoi(text, &used);
    // stoi stops at the first character it cannot use, so 12x parses as 12 with used = 2 of 3
    // characters and is turned down here.
    if (used != text.size())
      return false;
    *value = parsed;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<std::wstring> ToArguments(const Options& options) {
  auto number = [](int value) { return std::to_wstring(value); };
  std::vector<std::wstring> args = {kModeArguments[static_cast<int>(options.mode)]};
  if (!options.channel.empty())
    args.insert(args.end(), {L"--channel", options.channel});
  args.insert(args.end(),
              {L"--client", number(options.clientX), number(options.clientY),
               number(options.clientWidth), number(options.clientHeight), L"--signature",
               number(options.signatureX), number(options.signatureY), L"--signature-shift",
               number(options.signatureShift), L"--seed", std::to_wstring(options.seed)});
  return args;
}

Options ParseArguments(const std::vector<std::wstring>& args) {
  Options options;
  options.mode = Mode::kDemo;
  // Reads as many of the values as are there and well-formed; the rest keep their defaults.
  auto ints = [&](std::size_t at, std::initializer_list<int*> out) {
    std::size_t i = at;
    for (int* value : out) {
      // After --client 10 x 30 40, clientX becomes 10 and the other three keep their defaults, as
      // the first bad value ends the reading.
      if (i >= args.size() || !ToInt(args[i], value))
        return;
      ++i;
    }
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (const auto mode = ModeNamed(arg)) {
      options.mode = *mode;
    } else if (arg == L"--channel" && i + 1 < args.size()) {
      // Taking the name here keeps it from being read as an option in the next round.
      options.channel = args[++i];
    } else if (arg == L"--client") {
      ints(i + 1,
           {&options.clientX, &options.clientY, &options.clientWidth, &options.clientHeight});
      // Steps over all four places whether or not they were read, so the loop's own increment
      // lands on the next option.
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

}  // namespace gamesim
