// The locator's progress report texts. Portable C++, engine side of the seam.
#include "engine/scan_progress.h"

#include "engine/status_texts.h"

int ScanPercentage(std::int32_t y, std::int32_t height) {
  if (height <= 0)
    return 0;
  // Widened before multiplying, since y * 100 overflows 32 bits above 21474836.
  const std::int64_t scaled = static_cast<std::int64_t>(y) * 100;
  std::int64_t quotient = scaled / height;
  const std::int64_t twiceRemainder = (scaled % height) * 2;
  // With height 8, y = 1 gives 12 remainder 4, a half that stays at 12; y = 3 gives 37 remainder 4
  // and becomes 38.
  if (twiceRemainder > height || (twiceRemainder == height && quotient % 2 != 0))
    ++quotient;
  return static_cast<int>(quotient);
}

void AdvanceDots(std::wstring& dots) {
  dots += L'.';
  // Tested after the append, so the text is never left empty.
  if (dots.size() > 3)
    dots = L".";
}

std::wstring ScanProgressText(int percentage, const std::wstring& dots) {
  return status::kProgressPrefix + std::to_wstring(percentage) + L"%" + dots;
}
