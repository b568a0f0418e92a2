// The demo's minigame. Windows-only, simulator side.
#include "simulator/demo_game.h"

#include "engine/run_timing.h"

namespace gamesim {
namespace {

// The demo gives the line, the net and the bait their meaning by probe; every other probe of
// the table must be a prompt of the fight, answered with a key press.
constexpr bool DemoPlaysEveryProbe() {
  bool prompt = false;
  for (const ProbeRow& row : kProbeTable) {
    const bool line = row.id == Probe::LeftClick && row.action == ProbeAction::LeftDoubleClick;
    const bool net = row.id == Probe::RightClick && row.action == ProbeAction::RightDoubleClick;
    const bool bait = row.id == Probe::Key1 && row.action == ProbeAction::TapKey;
    prompt = prompt || row.action == ProbeAction::PressKey;
    if (!line && !net && !bait && row.action != ProbeAction::PressKey)
      return false;
  }
  return prompt;
}
static_assert(DemoPlaysEveryProbe(),
              "a probe that is not a prompt's key press needs its meaning in DemoGame "
              "(LeftDoubleClick, RightDoubleClick, KeyDown, Show)");

// The timings leave room for the worker's fixed pauses, so that only the chance below loses a
// fish.
constexpr int kNetSize = 4;
constexpr std::uint64_t kBiteFromMs = 6000;  // after the cast
constexpr std::uint64_t kBiteToMs = 9000;
constexpr std::uint64_t kPromptTime = 4000;  // ms to answer one prompt
// One fish in this many slips the hook at its last prompt, however well it was played.
constexpr int kEscapesOneIn = 10;

// A double click's whole pass: its presses, its row's waits and the pass's end; and what is
// left of it from its second press, which makes the game's double-click message.
constexpr std::uint64_t DoubleClickPassMs(Probe probe) {
  return timing::kDoubleClickMs + std::uint64_t{timing::kWaitMs} * RowOf(probe).waits +
         timing::kWaitMs;
}
constexpr std::uint64_t AfterDoubleClickMs(Probe probe) {
  return DoubleClickPassMs(probe) - timing::kButtonHoldMs - timing::kBetweenClicksMs;
}
// The worker looks again only after its cast's waits: a bite comes later, or its first prompt
// could time out unseen.
static_assert(kBiteFromMs > AfterDoubleClickMs(Probe::LeftClick),
              "a bite must come after the worker looks again from its cast");
// A prompt outlasts the longest stretch in which the worker may not look at it: the rest of
// the pass that answered the one before, a right double click's pass to empty the net, a pass
// for the bait, and the answer's key switch.
constexpr std::uint64_t kLongestUnseenMs = timing::kWaitMs + DoubleClickPassMs(Probe::RightClick) +
                                           timing::kTapHoldMs + timing::kWaitMs +
                                           2 * timing::kKeySwitchMs;
static_assert(kPromptTime > kLongestUnseenMs,
              "a prompt must outlast the worker's longest stretch without a look at it");

// The fight's prompts: the probes the worker answers with a key press, in the table's order.
const std::vector<const ProbeRow*>& PromptRows() {
  static const std::vector<const ProbeRow*> rows = [] {
    std::vector<const ProbeRow*> prompts;
    for (const ProbeRow& row : kProbeTable) {
      if (row.action == ProbeAction::PressKey)
        prompts.push_back(&row);
    }
    return prompts;
  }();
  return rows;
}

}  // namespace

DemoGame::DemoGame(unsigned seed) : random_(seed) {}

void DemoGame::LeftDoubleClick(std::uint64_t now) {
  if (phase_ != Phase::LineOut)
    return;
  phase_ = Phase::Waiting;
  deadline_ = now + std::uniform_int_distribution<std::uint64_t>(kBiteFromMs, kBiteToMs)(random_);
}

void DemoGame::RightDoubleClick(std::uint64_t) {
  if (!netFull_)
    return;
  netFull_ = false;
  inNet_ = 0;
}

void DemoGame::KeyDown(WORD vk, std::uint64_t now) {
  if (vk == RowOf(Probe::Key1).key) {
    bait_ = true;
    return;
  }
  if (phase_ != Phase::Fighting || prompts_.empty() || vk != prompts_.front())
    return;
  prompts_.erase(prompts_.begin());
  deadline_ = now + kPromptTime;
  if (prompts_.empty())
    EndFight(!escapes_);
}

void DemoGame::Tick(std::uint64_t now) {
  if (now < deadline_)
    return;
  if (phase_ == Phase::Waiting && bait_) {
    StartFight(now);
  } else if (phase_ == Phase::Fighting) {
    EndFight(false);
  }
}

void DemoGame::StartFight(std::uint64_t now) {
  phase_ = Phase::Fighting;
  // A fish takes the bait now and then.
  if (std::uniform_int_distribution<int>(0, 2)(random_) == 0)
    bait_ = false;
  const auto& prompts = PromptRows();
  escapes_ = std::uniform_int_distribution<int>(1, kEscapesOneIn)(random_) == 1;
  prompts_.clear();
  const int count = std::uniform_int_distribution<int>(2, 4)(random_);
  for (int i = 0; i < count; ++i) {
    const int pick =
        std::uniform_int_distribution<int>(0, static_cast<int>(prompts.size()) - 1)(random_);
    prompts_.push_back(prompts[static_cast<std::size_t>(pick)]->key);
  }
  deadline_ = now + kPromptTime;
}

void DemoGame::EndFight(bool caught) {
  phase_ = Phase::LineOut;
  prompts_.clear();
  if (!caught) {
    ++lost_;
    return;
  }
  ++caught_;
  if (++inNet_ >= kNetSize)
    netFull_ = true;
}

void DemoGame::Show(Scene& scene) const {
  for (int i = 0; i < kProbeCount; ++i)
    scene.probes[i] = kProbeSites[i].idle;
  scene.Probe(Probe::LeftClick) =
      phase_ == Phase::LineOut ? kLineOut : SiteOf(Probe::LeftClick).expected;
  if (netFull_)
    scene.Probe(Probe::RightClick) = kNetFull;
  if (!bait_)
    scene.Probe(Probe::Key1) = kNoBait;
  if (phase_ == Phase::Fighting && !prompts_.empty()) {
    for (const ProbeRow* row : PromptRows()) {
      if (row->key == prompts_.front())
        scene.Probe(row->id) = SiteOf(row->id).expected;
    }
  }
  switch (phase_) {
    case Phase::LineOut:
      scene.caption = L"Double-click to cast";
      break;
    case Phase::Waiting:
      scene.caption = bait_ ? L"Waiting for a bite..." : L"No bait: press 1";
      break;
    case Phase::Fighting:
      scene.caption = std::wstring(L"A bite! Press ") + static_cast<wchar_t>(prompts_.front());
      break;
  }
  if (netFull_)
    scene.caption += L"   (net full: right double-click)";
}

}  // namespace gamesim
