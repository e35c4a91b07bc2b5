#pragma once
// A price line across the chart: one price held exactly in the price history's grains,
// placed at a typed price or at the grain nearest a clicked place, and written back in
// the history's own notation.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_history.h"
#include "engine/price_map.h"

namespace velmora {

// A typed price in the history's notation ("4321.5", "4321,5" where the file writes a
// decimal comma, "99-03+" in ticks) in grains, exactly: a fraction where it lies between
// two grains. Raises an Error naming the text where it is no price.
ExactRatio PriceInGrains(const PriceHistory& history, std::string_view typed);
// The same, in whole grains. Raises an Error naming the text where it
// is no price, or lies between two of the history's grains.
std::int64_t PriceLineGrains(const PriceHistory& history, std::string_view typed);
// The grain nearest a price in points: 4321.4987 on a chart of cents is 432150.
std::int64_t NearestPriceGrains(const PriceHistory& history, double points);
// The price as the history writes its prices: every decimal the file has ("4321.50"), or
// ticks in the coarsest form that writes it exactly ("110-08", "111-03+").
std::string PriceLineText(const PriceHistory& history, std::int64_t grains);
// A difference of prices so, with its sign: "+1.40", "-0.25".
std::string SignedPriceText(const PriceHistory& history, std::int64_t grains);

}  // namespace velmora
