#pragma once
// A chart's price unit: the price one time unit (a bar) is worth, PU, held exactly as a
// ratio of the history's grains, so that a line drawn from it lands on the same price
// whenever it is worked out. It is typed in the history's notation, or taken from two
// pivots: |P2 - P1| over the bars between them (32.35 over 163 bars is 3235/163 cents).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_history.h"
#include "engine/price_map.h"

namespace velmora {

struct PriceUnit {
  ExactRatio grainsPerBar;  // in lowest terms, above 0
  friend bool operator==(const PriceUnit& a, const PriceUnit& b) {
    return a.grainsPerBar.numerator == b.grainsPerBar.numerator && a.grainsPerBar.denominator == b.grainsPerBar.denominator;
  }
};

// A typed unit ("0.25", "0-08" in ticks); a unit of 0 or below, or no price, raises an
// Error naming the text.
PriceUnit ReadPriceUnit(const PriceHistory& history, std::string_view typed);
// The unit of two pivots, prices in grains at bar places: raises an Error where they stand
// at one bar or one price.
PriceUnit PriceUnitOfPivots(std::int64_t grains1, std::int64_t bar1, std::int64_t grains2, std::int64_t bar2);
// The unit as the chart's panel shows it: in the history's notation where it is a whole
// number of grains, else its points to 15 significant digits ("0.198466257668712").
std::string PriceUnitText(const PriceHistory& history, const PriceUnit& unit);
// An amount of price units (an orb or a tolerance about a line), 0 to 180 with at most 9
// decimals, in billionths; anything else raises an Error naming the text.
std::int64_t ReadPriceUnits(std::string_view text);
// The exact ratio as the workspace keeps it, "3235/163", and read back (an Error otherwise).
std::string PriceUnitRatioText(const PriceUnit& unit);
PriceUnit PriceUnitOfRatioText(std::string_view text);

// A ratio in lowest terms with its denominator above 0.
ExactRatio Reduced(ExactRatio ratio);

}  // namespace velmora
