#pragma once
// Squaring a pivot's price with time: from an anchor of price P at bar b0, the time lines
// P/PU bars after it (the price worth its own count of bars at the price unit) and at its
// 1/4, 1/3, 1/2, 2/3 and 3/4 and at 2, 3 and 4 times, each at the nearest bar (halves up).
// Written "squaring:2024.1118,low".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_unit.h"
#include "engine/tool_anchor.h"

namespace velmora {

struct SquaringFraction {
  int numerator, denominator;
};
inline constexpr std::array<SquaringFraction, 9> kSquaringFractions = {
    {{1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}};
// "1/4", "1", "2".
std::string SquaringFractionText(SquaringFraction fraction);

AnchorDay ReadPriceSquaring(std::string_view text);
std::string PriceSquaringText(const AnchorDay& anchor);

// The bar place of a fraction's time line. The anchor's price must be above 0 (an Error
// otherwise): a count of bars is not negative.
std::int64_t PriceSquaringBar(const ToolAnchor& anchor, SquaringFraction fraction, const PriceUnit& unit);

}  // namespace velmora
