#pragma once
// The square of a range between two anchors, A and B, Δt bars and ΔP apart (|P_B - P_A|
// in grains), at a price unit PU a bar, in four styles:
// - price: ΔP/PU bars wide, ΔP high;
// - time: Δt bars wide, Δt·PU high;
// - pricetime: Δt bars wide, ΔP high;
// - inverse: ΔP/PU bars wide, Δt·PU high.
// The square stands from A's bar and price toward B's price (up from a low to a higher B,
// down otherwise), divided at the eighths and the thirds of each side, with both
// diagonals, and is repeated forward in time N times (default 4), each square's end a time
// line. Written "box:2024.0102,low,2024.0315,high,time" (",N" after the style).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_unit.h"
#include "engine/tool_anchor.h"

namespace velmora {

enum class BoxStyle { Price, Time, PriceAndTime, Inverse };

struct RangeSquare {
  AnchorDay from, to;
  BoxStyle style = BoxStyle::Time;
  int repeats = 4;  // 1 to 50
};
// Raises an Error naming the text and the form where it is none.
RangeSquare ReadRangeSquare(std::string_view text);
std::string RangeSquareText(const RangeSquare& square);

// The first square on a history: its corner at A, its width in bars and its height in
// grains (negative: downward). Raises an Error where a day has no bar, where B does not
// come after A, and where the style's side comes to nothing (two prices alike).
struct RangeBox {
  ToolAnchor start;
  ExactRatio width;
  ExactRatio height;
};
RangeBox RangeBoxOn(const PriceHistory& history, const RangeSquare& square, const PriceUnit& unit);

// The divisions of a side: the eighths and the thirds, in order.
struct SideFraction {
  int numerator, denominator;
};
inline constexpr std::array<SideFraction, 9> kSideFractions = {
    {{1, 8}, {1, 4}, {1, 3}, {3, 8}, {1, 2}, {5, 8}, {2, 3}, {3, 4}, {7, 8}}};
std::string SideFractionText(SideFraction fraction);

// The price at a share of the height (in grains), and the bar place at a share of the
// width from the corner (k squares and a fraction on: units = k + fraction).
ExactRatio BoxPrice(const RangeBox& box, const ExactRatio& share);
ExactRatio BoxBar(const RangeBox& box, const ExactRatio& units);

}  // namespace velmora
