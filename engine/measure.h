#pragma once
// A measure between two anchors A and B ("measure:2024.0102,low,2024.0105,high"): the price
// apart (in grains, and in percent of A's price), the bars, calendar days and weekdays
// apart, the price apart in price units against the bars apart, and the angle that turns
// A's price into B's on the square, as the levels window turns a price:
// a = 180 (sqrt(P_B) - sqrt(P_A)) degrees, so that (sqrt(P_A) + a/180)^2 = P_B.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/price_history.h"
#include "engine/price_map.h"
#include "engine/price_unit.h"
#include "engine/real.h"
#include "engine/tool_anchor.h"

namespace velmora {

struct Measure {
  AnchorDay from, to;
};
// Raises an Error naming the text and the form where it is none.
Measure ReadMeasure(std::string_view text);
std::string MeasureText(const Measure& measure);

struct MeasureFacts {
  ToolAnchor from, to;
  std::int64_t grains = 0;             // B - A
  Real percent = 0;                    // of A's price
  std::int64_t bars = 0, days = 0, weekdays = 0;
  std::optional<ExactRatio> units;     // (B - A) / PU, with a unit
  Real angle = 0;                      // degrees
};
// Raises the anchor's Error where a day has no bar; B may come before A (the counts are
// then negative).
MeasureFacts MeasureOn(const PriceHistory& history, const Measure& measure, const std::optional<PriceUnit>& unit);
// "+1.40 (+14.29%), 3 bars, 3 days, 3 weekdays, 5.6 units, +38.9°" in the history's notation.
std::string MeasureFactsText(const PriceHistory& history, const MeasureFacts& facts);

}  // namespace velmora
