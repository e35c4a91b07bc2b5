#pragma once
// Dates in trading days: the Dates relabelling stepping from one trading day to the next
// of a calendar instead of by whole days.

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/trading_calendar.h"

namespace velmora {

// The start day itself, then the trading days after it, count days in all. Raises an
// Error when they would run past the last year the calendar reads (32767).
std::vector<std::chrono::sys_days> TradingDaysFrom(const TradingCalendar& calendar, std::chrono::sys_days start,
                                                   std::int64_t count);

// The count-th trading day after start (start itself for 0), whole years at a time: the
// date of number count + 1 on a square of trading dates from start. Raises the same Error
// as TradingDaysFrom past the year 32767.
std::chrono::sys_days TradingDayAfter(const TradingCalendar& calendar, std::chrono::sys_days start, std::int64_t count);

// Raises TradingDaysFrom's Error where its count days would run past the year 32767,
// from the count alone (whole years at a time), before any day is listed.
void CheckTradingDaysFrom(const TradingCalendar& calendar, std::chrono::sys_days start, std::int64_t count);

}  // namespace velmora
