#pragma once
// Gann's angles from a pivot (a fan): from the anchor's price P0 at bar b0, the lines
// P(b) = P0 + s (N/M) PU (b - b0) for b >= b0, with N price units for M bars in 8x1, 4x1,
// 3x1, 2x1, 1x1, 1x2, 1x3, 1x4 and 1x8; rising from a low (s = +1), falling from a high
// (s = -1). Under a locked scale (PU to a bar's width) the NxM line stands at atan(N/M):
// 2x1 at 63.43 degrees. Prices are exact ratios of the history's grains.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_unit.h"
#include "engine/tool_anchor.h"

namespace velmora {

struct FanRatio {
  int price;  // N price units
  int time;   // for M bars
};
inline constexpr std::array<FanRatio, 9> kFanRatios = {
    {{8, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 8}}};
// "2x1".
std::string FanRatioText(FanRatio ratio);

// A fan as its text gives it: "fan:2024.1118,low" (the first bar of that day, its low).
using FanAnchor = ToolAnchor;
AnchorDay ReadFan(std::string_view text);
std::string FanText(const AnchorDay& anchor);
// The anchor on a history: raises an Error where it has no bar that day.
FanAnchor AnchorOfFan(const PriceHistory& history, const AnchorDay& anchor);

// The price of a line at a bar place (at or after the anchor's), in grains.
ExactRatio FanPrice(const FanAnchor& anchor, FanRatio ratio, const PriceUnit& unit, std::int64_t bar);

}  // namespace velmora
