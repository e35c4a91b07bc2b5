#pragma once
// The lines a chosen pivot draws on the chart: its levels and days (engine/pivot_projections.h)
// as level lines and time lines.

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
