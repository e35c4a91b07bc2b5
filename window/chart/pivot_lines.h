#pragma once
// The lines a chosen pivot draws on the chart (levels and time lines): its price turned
// around the square as the levels window turns it (by 45 degrees, 8 steps each way; on a
// price map the price counted in increments from zero, written back as prices), the days
// after it that the squaring window lists for its price's cell (aspects 0, 90, 180 and 270
// within 365 days and the orb, in the calendar Dates steps by; none for a price off the
// map's square),
// and the counts of 30, 45, 60, 90, 120, 144, 180, 270 and 360 calendar days.

#include <optional>
#include <vector>

#include "chart/chart_picture.h"
#include "engine/price_map.h"
#include "engine/squaring.h"
#include "engine/trading_calendar.h"

// The price of the pivot as the price map reads it ("1" by "1" without a map), and the
// map's exact number of it.
std::string PivotPriceForMap(const velmora::PriceHistory& history, const ChosenPivot& pivot);

// A level line's label from its angle as written ("45", "-22.5", "0"): "+45°", "-22.5°", "0°".
QString AngleLabel(const QString& degrees);

ChartDrawings PivotLines(const velmora::PriceHistory& history, const ChosenPivot& pivot,
                         const std::optional<velmora::PriceMap>& map, const velmora::TradingCalendar& calendar,
                         velmora::ExactDegrees orb);
