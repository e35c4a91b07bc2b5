#include "engine/swing_legs.h"

#include "engine/error.h"
#include "engine/price_line.h"

namespace velmora {

std::vector<SwingLeg> SwingLegs(const PriceHistory& history, const std::vector<Pivot>& pivots) {
  std::vector<SwingLeg> legs;
  for (std::size_t i = 1; i < pivots.size(); ++i) {
    const Pivot& a = pivots[i - 1];
    const Pivot& b = pivots[i];
    legs.push_back({i - 1, i, b.grains - a.grains, static_cast<std::int64_t>(b.bar) - static_cast<std::int64_t>(a.bar),
                    std::int64_t{history.bars[b.bar].day} - history.bars[a.bar].day});
  }
  return legs;
}

bool ReadSwingLines(std::string_view text) {
  if (text == "swings" || text == "swings:labels") return text == "swings:labels";
  throw Error("'" + std::string(text) + "' is not swing lines: swings, or swings:labels for each leg's range, bars and days");
}

std::string SwingLinesText(bool labels) { return labels ? "swings:labels" : "swings"; }

std::string SwingLegText(const PriceHistory& history, const SwingLeg& leg) {
  const auto count = [](std::int64_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); };
  return SignedPriceText(history, leg.range) + ", " + count(leg.bars, "bar") + ", " + count(leg.days, "day");
}

}  // namespace velmora
