// The locator's progress report: the percentage of rows scanned and the cycling dots.
// Portable C++, engine side of the seam.
#pragma once

#include <cstdint>
#include <string>

// y * 100 / height rounded to the nearest integer, an exact half to the even one.
int ScanPercentage(std::int32_t y, std::int32_t height);

// One more "." on the dots text, back to a single "." after "...".
void AdvanceDots(std::wstring& dots);

// "Поиск GUI: " + percentage + "%" + dots.
std::wstring ScanProgressText(int percentage, const std::wstring& dots);
