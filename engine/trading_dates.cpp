#include "engine/trading_dates.h"

#include <algorithm>
#include <optional>

#include "engine/error.h"

namespace velmora {

using namespace std::chrono;

namespace {

const sys_days kLastDay{year::max() / December / 31};

Error RunsPastTheLastYear(sys_days start, std::int64_t count) {
  return Error("The trading days from " + DateTextOfDay(start) + " run past the year 32767 before the " +
               std::to_string(count) + "th: take a smaller square");
}

}  // namespace

std::vector<sys_days> TradingDaysFrom(const TradingCalendar& calendar, sys_days start, std::int64_t count) {
  calendar.IsTradingDay(start);  // refuses a start the calendar does not read
  std::vector<sys_days> found;
  found.reserve(static_cast<std::size_t>(count));
  found.push_back(start);
  // A walk over the days, a year's closed days at a time, with the weekday stepped along:
  // what IsTradingDay says of each day, without looking each one up.
  const bool weekends = calendar.ClosesWeekends();
  int y = static_cast<int>(year_month_day{start}.year());
  sys_days nextYear{year{y + 1} / January / 1};
  std::vector<sys_days> closed = calendar.ClosedDaysOf(y);
  auto nextClosed = std::upper_bound(closed.begin(), closed.end(), start);
  unsigned weekdayNumber = weekday{start}.c_encoding();  // 0 is Sunday
  for (sys_days day = start; static_cast<std::int64_t>(found.size()) < count;) {
    if (day >= kLastDay) throw RunsPastTheLastYear(start, count);
    day += days{1};
    weekdayNumber = (weekdayNumber + 1) % 7;
    if (day == nextYear) {
      closed = calendar.ClosedDaysOf(++y);
      nextClosed = closed.begin();
      nextYear = sys_days{year{y + 1} / January / 1};
    }
    if (weekends && (weekdayNumber == 0 || weekdayNumber == 6)) continue;
    while (nextClosed != closed.end() && *nextClosed < day) ++nextClosed;
    if (nextClosed != closed.end() && *nextClosed == day) continue;
    found.push_back(day);
  }
  return found;
}

namespace {

// The count-th trading day after start, or none past the year 32767.
std::optional<sys_days> DayAfter(const TradingCalendar& calendar, sys_days start, std::int64_t count) {
  calendar.IsTradingDay(start);
  std::int64_t left = count;
  sys_days day = start;
  const auto stepDays = [&](sys_days until) {
    while (left > 0 && day < until) {
      day += days{1};
      if (calendar.IsTradingDay(day)) --left;
    }
  };
  // To the end of the start's year, then over whole years, then into the last one.
  int y = static_cast<int>(year_month_day{start}.year());
  stepDays(sys_days{year{y} / December / 31});
  for (++y; left > 0 && y < static_cast<int>(year::max()); ++y) {
    const std::int64_t ofYear = calendar.TradingDaysOfYear(y);
    if (ofYear >= left) break;
    left -= ofYear;
    day = sys_days{year{y} / December / 31};
  }
  stepDays(kLastDay);
  if (left > 0) return std::nullopt;
  return day;
}

}  // namespace

sys_days TradingDayAfter(const TradingCalendar& calendar, sys_days start, std::int64_t count) {
  const std::optional<sys_days> day = DayAfter(calendar, start, count);
  if (!day) throw RunsPastTheLastYear(start, count);
  return *day;
}

void CheckTradingDaysFrom(const TradingCalendar& calendar, sys_days start, std::int64_t count) {
  if (count > 1 && !DayAfter(calendar, start, count - 1)) throw RunsPastTheLastYear(start, count);
}

}  // namespace velmora
