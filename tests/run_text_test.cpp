// Tests of what the tray says about a run: durations, the tip's words and length, and the
// balloon's summary.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/run_text.h"
#include "engine/status_texts.h"

namespace {

constexpr std::uint64_t kMinute = 60'000;

TEST(RunText, DurationsReadAsMinutesAndSecondsWithHoursOnceThereAreAny) {
  constexpr std::uint64_t kHour = 60 * kMinute;
  const std::pair<std::uint64_t, const wchar_t*> cases[] = {
      {0, L"0:00"},
      {5'999, L"0:05"},
      // Each two-digit field on either side of ten and of its wrap.
      {9'000, L"0:09"},
      {10'000, L"0:10"},
      {59'000, L"0:59"},
      {60'000, L"1:00"},
      {10 * kMinute + 10'000, L"10:10"},
      {12 * kMinute + 34'000, L"12:34"},
      {kHour - 1, L"59:59"},
      {kHour, L"1:00:00"},
      {kHour + 9 * kMinute + 9'000, L"1:09:09"},
      {kHour + 10 * kMinute + 10'000, L"1:10:10"},
      {62 * kMinute + 3'000, L"1:02:03"},
      {1000 * kHour, L"1000:00:00"},
  };
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(DurationText(ms), text) << ms << " ms";
}

TEST(RunText, TheTipSaysWhatTheRunDidAndTheHotkeyAndFitsTheNotificationArea) {
  using Phase = RunFacts::Phase;
  struct Case {
    const char* name;
    RunFacts facts;
    const wchar_t* hotkey;
    std::wstring tip;
  };
  const std::uint64_t kMax = UINT64_MAX;
  const Case cases[] = {
      {"before any run", {}, L"Ctrl+Alt+F", L"Quillfen Fisher\nСтарт/стоп: Ctrl+Alt+F"},
      {"no hotkey could be had", {}, nullptr, L"Quillfen Fisher\nГорячие клавиши заняты"},
      {"a run without a timer",
       {Phase::Running, 12 * kMinute + 34'000, 57, std::nullopt, nullptr},
       L"Ctrl+Alt+Shift+F",
       L"Quillfen Fisher\nЛовля: 12:34, действий: 57\nСтарт/стоп: Ctrl+Alt+Shift+F"},
      {"a run with its time left rounded up",
       {Phase::Running, 61'000, 3, 14 * kMinute + 58'001, nullptr},
       L"Ctrl+Alt+F",
       L"Quillfen Fisher\nЛовля: 1:01, действий: 3\nДо остановки: 14:59\nСтарт/стоп: "
       L"Ctrl+Alt+F"},
      {"a run that ended by its timer",
       {Phase::Ended, 15 * kMinute, 412, std::nullopt, status::kTimeUp},
       L"Ctrl+Alt+F",
       L"Quillfen Fisher\nИтог: 15:00, действий: 412\nВремя рыбалки вышло.\nСтарт/стоп: "
       L"Ctrl+Alt+F"},
      {"the longest figures and the longest end",
       {Phase::Ended, 99 * 60 * kMinute + 59 * kMinute + 59'000, 4'294'967'295u, std::nullopt,
        status::kWorkerFailed},
       L"Ctrl+Alt+Shift+F",
       L"Quillfen Fisher\nИтог: 99:59:59, действий: 4294967295\nНе удалось запустить "
       L"рыбалку!\nСтарт/стоп: Ctrl+Alt+Shift+F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring tip = TrayTipText(L"Quillfen Fisher", c.facts, c.hotkey);
    EXPECT_EQ(tip, c.tip);
    EXPECT_LE(tip.size(), kTrayTipLimit);
  }
  // Figures no run reaches are cut to the limit, not refused.
  const RunFacts absurd{Phase::Running, kMax, kMax, kMax, nullptr};
  EXPECT_EQ(TrayTipText(L"Quillfen Fisher", absurd, L"Ctrl+Alt+Shift+F").size(), kTrayTipLimit);
}

TEST(RunText, TheBalloonOfARunThatEndedByItselfCarriesItsSummary) {
  const RunFacts facts{RunFacts::Phase::Ended, 15 * kMinute, 412, std::nullopt, status::kTimeUp};
  EXPECT_EQ(RunEndedText(status::kTimeUp, facts),
            L"Время рыбалки вышло.\nИтог: 15:00, действий: 412");
}

}  // namespace
