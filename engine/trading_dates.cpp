#include "engine/trading_dates.h"

#include <optional>

#include "engine/calendar.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/relabel_cells.h"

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
  for (sys_days day = start; static_cast<std::int64_t>(found.size()) < count;) {
    if (day >= kLastDay) throw RunsPastTheLastYear(start, count);
    day += days{1};
    if (calendar.IsTradingDay(day)) found.push_back(day);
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

void ProjectTradingDates(CellMatrix& matrix, const std::vector<sys_days>& days) {
  RelabelCells(matrix, [&days](std::string_view text, std::string& out) {
    const std::optional<std::int64_t> digits = PlainDigits(text);
    const std::int64_t n = digits ? *digits : TextToInteger(text);
    if (n < 1 || n > static_cast<std::int64_t>(days.size())) {
      throw Error("'" + std::string(text) + "' is not a number of the square: numbers start at 1");
    }
    AppendShortDate(out, static_cast<double>(JulianDayNumberOf(days[static_cast<std::size_t>(n - 1)])));
  });
}

}  // namespace velmora
