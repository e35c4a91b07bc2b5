#include "trading_dates.h"

#include "calendar.h"
#include "error.h"
#include "numeric_text.h"
#include "relabel_cells.h"

namespace velmora {

using namespace std::chrono;

std::vector<sys_days> TradingDaysFrom(const TradingCalendar& calendar, sys_days start, std::int64_t count) {
  const sys_days lastDay{year::max() / December / 31};
  calendar.IsTradingDay(start);  // refuses a start the calendar does not read
  std::vector<sys_days> found;
  found.reserve(static_cast<std::size_t>(count));
  found.push_back(start);
  for (sys_days day = start; static_cast<std::int64_t>(found.size()) < count;) {
    if (day >= lastDay) {
      throw Error("The trading days from " + DateTextOfDay(start) + " run past the year 32767 before the " +
                  std::to_string(count) + "th: take a smaller square");
    }
    day += days{1};
    if (calendar.IsTradingDay(day)) found.push_back(day);
  }
  return found;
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
