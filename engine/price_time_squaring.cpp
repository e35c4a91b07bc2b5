/*
 * Measures an anchor's price in bars at a price unit and places a fraction of that count after the
 * anchor's bar; the text form is left to the shared anchor-day functions.
 */
#include "engine/price_time_squaring.h"

#include "engine/error.h"

namespace velmora {

std::string SquaringFractionText(SquaringFraction fraction) {
  return std::to_string(fraction.numerator) + (fraction.denominator == 1 ? "" : "/" + std::to_string(fraction.denominator));
}

AnchorDay ReadPriceSquaring(std::string_view text) { return ReadAnchorDay(text, "squaring", "a squaring of price"); }

std::string PriceSquaringText(const AnchorDay& anchor) { return AnchorDayText("squaring", anchor); }

std::int64_t PriceSquaringBar(const ToolAnchor& anchor, SquaringFraction fraction, const PriceUnit& unit) {
  if (anchor.grains <= 0) throw Error("A price of 0 or below squares with no count of bars");
  // f P / PU bars: P grains over PU's n/d grains a bar is P d / n bars.
  const ExactRatio& pu = unit.grainsPerBar;
  // One exact quotient, rounded once below: 500 grains at 5/2 grains a bar and the fraction 1/4
  // give 500 x 2 x 1 over 5 x 4, or 50 bars.
  const ExactRatio bars{__int128{anchor.grains} * pu.denominator * fraction.numerator, pu.numerator * fraction.denominator};
  const __int128 count = NearestWhole(bars);
  if (count > INT32_MAX) throw Error("The squaring of price lies past the last bar a chart can place");
  return anchor.bar + static_cast<std::int64_t>(count);
}

}  // namespace velmora
