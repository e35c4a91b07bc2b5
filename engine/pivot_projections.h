#pragma once
// What a pivot projects: its price turned around the square as the levels window turns it
// (by 45 degrees, 8 steps each way; on a price map the price counted in increments from
// zero, each level's number written back as a price), the days after it that the squaring
// window lists for its price's cell (aspects 0, 90, 180 and 270 within 365 days and the
// orb, in the calendar Dates steps by; none for a price off the map's square), and the
// counts of 30, 45, 60, 90, 120, 144, 180, 270 and 360 calendar days. The chart draws them
// for its chosen pivot, and the scanner weighs them against a market's last close.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_rotation.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"

namespace velmora {

// A bar's high or low as a pivot.
struct PivotPlace {
  std::int64_t bar = 0;
  bool high = true;
};

// The pivot's price as the price map reads it ("1" by "1" without a map).
std::string PivotPriceOnMap(const PriceHistory& history, const PivotPlace& pivot);
// Its levels: each angle and the price in points it stands at.
std::vector<Level> PivotLevels(const PriceHistory& history, const PivotPlace& pivot, const std::optional<PriceMap>& map);
// A level's angle as its line is labelled ("+45°", "0°", "-22.5°"), and its price in the
// history's grains (the nearest).
std::string LevelAngleText(Real angle);
std::int64_t LevelGrains(const PriceHistory& history, const Level& level);

// A day after the pivot and what brings it: "124: 180°" (a squaring's count and aspect) or
// "90 days".
struct PivotDay {
  std::chrono::sys_days day;
  std::string label;
};
std::vector<PivotDay> PivotDays(const PriceHistory& history, const PivotPlace& pivot, const std::optional<PriceMap>& map,
                                const TradingCalendar& calendar, ExactDegrees orb);

}  // namespace velmora
