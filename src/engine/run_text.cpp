// The run's words for the tray.
#include "engine/run_text.h"

namespace {

std::wstring TwoDigits(std::uint64_t value) {
  return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

std::wstring SecondsText(std::uint64_t seconds) {
  const std::uint64_t hours = seconds / 3600;
  const std::uint64_t minutes = seconds / 60 % 60;
  if (hours == 0)
    return std::to_wstring(minutes) + L":" + TwoDigits(seconds % 60);
  return std::to_wstring(hours) + L":" + TwoDigits(minutes) + L":" + TwoDigits(seconds % 60);
}

}  // namespace

std::wstring DurationText(std::uint64_t ms) {
  return SecondsText(ms / 1000);
}

std::wstring RunLine(const RunFacts& facts) {
  if (facts.phase == RunFacts::Phase::None)
    return {};
  const wchar_t* lead = facts.phase == RunFacts::Phase::Running ? L"Ловля: " : L"Итог: ";
  return lead + DurationText(facts.elapsedMs) + L", действий: " + std::to_wstring(facts.actions);
}

std::wstring TrayTipText(std::wstring_view title, const RunFacts& facts,
                         const wchar_t* hotkeyName) {
  std::wstring tip(title);
  if (facts.phase != RunFacts::Phase::None)
    tip += L"\n" + RunLine(facts);
  if (facts.phase == RunFacts::Phase::Running && facts.remainingMs) {
    // Rounded up, so the time left reads 0:00 only when the run stops.
    const std::uint64_t left = *facts.remainingMs;
    tip += L"\nДо остановки: " + SecondsText(left / 1000 + (left % 1000 != 0 ? 1 : 0));
  }
  if (facts.phase == RunFacts::Phase::Ended && facts.endText != nullptr)
    tip += L"\n" + std::wstring(facts.endText);
  if (hotkeyName != nullptr)
    tip += L"\nСтарт/стоп: " + std::wstring(hotkeyName);
  else
    tip += L"\nГорячие клавиши заняты";
  // Only a run of decades could reach the limit; the tail is cut rather than the record refused.
  if (tip.size() > kTrayTipLimit)
    tip.resize(kTrayTipLimit);
  return tip;
}

std::wstring RunEndedText(std::wstring_view endText, const RunFacts& facts) {
  std::wstring text(endText);
  if (facts.phase != RunFacts::Phase::None)
    text += L"\n" + RunLine(facts);
  return text;
}
