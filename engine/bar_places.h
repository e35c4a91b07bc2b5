#pragma once
// Where a day stands among a history's bars, those to come past the last one included: as
// many bars a weekday as the last day held, at its times. The chart's axis and its lines,
// and `velmora-cli lines`, place days so.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/price_history.h"

namespace velmora {

// The bars of the history's last day (1 for daily bars); 0 for no bars.
std::int64_t LastDayBars(const PriceHistory& history);
// The first bar on or after the day; past the last bar, the first bar to come on the
// weekday on or after it.
std::int64_t BarPlaceOfDay(const PriceHistory& history, std::int64_t lastDayBars, std::chrono::sys_days day);
// The first bar at or after a second of a day; past the last bar, the first bar to come at
// or after it (at the last day's times, on the weekday on or after the day).
std::int64_t BarPlaceOfMoment(const PriceHistory& history, std::int64_t lastDayBars, std::chrono::sys_days day,
                              std::int32_t second);
// The day of a bar place to come (at or past the bars' count), and the last day's bar whose
// time it takes.
struct BarToCome {
  std::chrono::sys_days day;
  const Bar* timeOf;
};
BarToCome BarToComeAt(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place);
// A bar place's date, and its time for intraday bars ("2024.0115 09:30"): a bar of the
// history's, or one to come; before the first bar, the first's.
std::string BarPlaceText(const PriceHistory& history, std::int64_t lastDayBars, std::int64_t place);

}  // namespace velmora
