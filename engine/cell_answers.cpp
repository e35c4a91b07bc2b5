/*
 * Answers questions about single cells by turning a spiral number into a day or price, and a day
 * into the short text to search the cells for.
 */
#include "engine/cell_answers.h"

#include <cmath>

#include "engine/calendar.h"
#include "engine/cell_tool_tip.h"
#include "engine/numeric_text.h"
#include "engine/trading_calendar.h"
#include "engine/trading_dates.h"

namespace velmora {

std::optional<std::chrono::sys_days> DateOfCellNumber(const CellReading& reading, std::uint64_t number) {
  if (reading.kind != CellReading::Kind::Dates) return std::nullopt;
  const auto first = DayOfJulianDayNumber(static_cast<std::int64_t>(std::floor(reading.datesStartDay)));
  if (reading.tradingDays) return TradingDayAfter(*reading.tradingDays, first, static_cast<std::int64_t>(number - 1));
  // Number 1 is the start day itself: with a step of 7, number 3 falls 14 days after it.
  return first + std::chrono::days{static_cast<std::int64_t>(number - 1) * reading.dateStepDays};
}

std::optional<CellPlace> CellShowingDay(const CellMatrix& cells, const CellReading& reading, std::chrono::sys_days day) {
  if (reading.kind != CellReading::Kind::Dates) return std::nullopt;
  // The search goes by text, not by number: 24 March 2000 is sought as "032400".
  const std::string shortDate = JulianDayToShortDate(static_cast<double>(JulianDayNumberOf(day)));
  const std::vector<CellPlace> found = CellsShowing(cells, shortDate);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::string CellPriceText(std::string_view text, std::uint64_t number, const std::optional<PriceMap>& map, char separator) {
  // With a map the number alone decides; the cell's text and the separator go unused.
  if (map) return map->PriceOfNumber(number);
  return RealToText(CellPrice(text, number, separator), separator);
}

}  // namespace velmora
