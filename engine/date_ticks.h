#pragma once
// The bars a chart's date axis labels: the first bar of each round period of its time (a
// minute, 5, 15 or 30 minutes, an hour, 2, 3, 4, 6 or 12 hours, a day, a week from its
// Monday, 1, 3 or 6 months, 1, 2, 5, 10, 20, 50 or 100 years), the shortest period whose
// labels stand at least a number of bars apart on average. Minute bars are labelled at
// 09:00 and 09:15, not at 08:32 and 08:49.

#include <cstdint>
#include <vector>

#include "engine/price_history.h"

namespace velmora {

// Of the bars first .. last (inclusive, of the history's), in order.
std::vector<std::int64_t> RoundTimeBars(const PriceHistory& history, std::int64_t first, std::int64_t last,
                                        double barsApart);

}  // namespace velmora
