#pragma once
// Counting weekdays (Monday to Friday), as the chart places the bars to come past the last
// one: in whole weeks, so that a day centuries ahead costs no more than tomorrow.

#include <chrono>
#include <cstdint>

namespace velmora {

// The weekdays after from, up to and including to (0 when to is not after from).
std::int64_t WeekdaysBetween(std::chrono::sys_days from, std::chrono::sys_days to);
// The n-th weekday after from (n >= 1): after Friday 2024.0105, the first is Monday the 8th.
std::chrono::sys_days WeekdayAfter(std::chrono::sys_days from, std::int64_t n);
bool IsWeekday(std::chrono::sys_days day);

}  // namespace velmora
