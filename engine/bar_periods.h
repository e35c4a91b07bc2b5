#pragma once
// Bars of a longer period built from a history's own: 5, 15 and 60 minutes, days, weeks
// and months. A period's bar opens at its first bar's open, closes at its last bar's close,
// has the highest high and the lowest low (each written as the file wrote it), and the sum
// of the volumes, all exact. Each is stamped with its period's start: the minute (09:15
// for 09:15 to 09:29), the calendar day of the bars' stamps, the Monday of a week (Monday
// to Sunday: a Sunday session ends the week begun on the Monday before), the first of a
// month. Periods without bars have none.

#include <string>
#include <string_view>

#include "engine/price_history.h"

namespace velmora {

enum class BarPeriod { File, Minutes5, Minutes15, Minutes60, Day, Week, Month };

// "5m", "15m", "60m", "day", "week" or "month"; anything else raises an Error naming them.
BarPeriod ReadBarPeriod(std::string_view text);
std::string BarPeriodText(BarPeriod period);

// The history's bars in the period (the file's own for File). Minutes from daily bars, or
// a volume past 18 digits, raise an Error saying so.
PriceHistory BarsOfPeriod(const PriceHistory& history, BarPeriod period);

}  // namespace velmora
