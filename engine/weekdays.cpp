#include "engine/weekdays.h"

namespace velmora {

bool IsWeekday(std::chrono::sys_days day) {
  const unsigned weekday = std::chrono::weekday{day}.c_encoding();
  return weekday != 0 && weekday != 6;
}

std::int64_t WeekdaysBetween(std::chrono::sys_days from, std::chrono::sys_days to) {
  const std::int64_t days = (to - from).count();
  if (days <= 0) return 0;
  // Five in every whole week, then the days left over one by one.
  std::int64_t count = days / 7 * 5;
  for (auto day = from + std::chrono::days{days / 7 * 7 + 1}; day <= to; day += std::chrono::days{1}) count += IsWeekday(day);
  return count;
}

std::chrono::sys_days WeekdayAfter(std::chrono::sys_days from, std::int64_t n) {
  // Whole weeks of five weekdays, then day by day for the rest (at most four, and a weekend).
  auto day = from + std::chrono::days{(n - 1) / 5 * 7};
  for (std::int64_t left = (n - 1) % 5 + 1; left > 0;) {
    day += std::chrono::days{1};
    left -= IsWeekday(day);
  }
  return day;
}

}  // namespace velmora
