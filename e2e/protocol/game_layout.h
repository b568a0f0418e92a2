// The fishing interface as the game lays it out, written here from the game and not read from
// the tool's probe table: where each element the tool watches lies from the signature's first
// pixel, and its colour when it asks nothing of the player and when it asks for an answer. In
// its game-layout mode the simulator draws these and nothing from the table, so a probe the
// table puts a pixel off, or reads the wrong way round, gets a wrong answer end to end.
// Windows-only (COLORREF); included by both sides.
#pragma once

#include <windows.h>

#include <cstddef>
#include <iterator>

namespace gamesim {

// What the game shows where the tool must act: line out of the water, net full, no bait. A key
// prompt that is not lit is dark.
inline constexpr COLORREF kLineOut = 0x2A7AB0;
inline constexpr COLORREF kNetFull = 0x2020C0;
inline constexpr COLORREF kNoBait = 0x303030;
inline constexpr COLORREF kDarkPrompt = 0x402818;

enum class Element { Line, Net, Bait, PromptQ, PromptE, PromptR, Count };

struct ElementLook {
  const char* name;
  int dx;  // from the signature's first pixel; y grows downwards
  int dy;
  COLORREF quiet;    // nothing for the player to do
  COLORREF calling;  // the player must answer
};

// In Element's order, with the answer each asks for.
inline constexpr ElementLook kGameElements[] = {
    {"line", 120, -10, 0x555555, kLineOut},        // in the water, or out: cast, a double click
    {"net", 160, -10, 0x555555, kNetFull},         // room, or full: empty it, a right double click
    {"bait", 50, -60, 0x003D8B, kNoBait},          // on the hook, or gone: tap 1
    {"prompt Q", 0, -10, kDarkPrompt, 0xC5A064},   // dark, or lit: press Q
    {"prompt E", 20, -10, kDarkPrompt, 0xDF8D4E},  // press E
    {"prompt R", 70, -10, kDarkPrompt, 0xFDA561},  // press R
};
inline constexpr std::size_t kElementCount = static_cast<std::size_t>(Element::Count);
static_assert(std::size(kGameElements) == kElementCount, "one look for every element");

inline constexpr const ElementLook& LookOf(Element element) {
  return kGameElements[static_cast<std::size_t>(element)];
}

// Each element is drawn as its one pixel inside a frame of this colour, which is none of the
// looks above, so a read one pixel beside the element sees neither of its states.
inline constexpr COLORREF kElementFrame = 0x3C4650;
inline constexpr int kElementFrameReach = 3;  // frame pixels on each side of the element's own

}  // namespace gamesim
