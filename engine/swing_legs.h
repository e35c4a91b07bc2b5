#pragma once
// Swing lines: a rule's pivots joined in order, each leg from one pivot to the next with its
// price range (signed: up is positive), its bars and its calendar days.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pivots.h"
#include "engine/price_history.h"

namespace velmora {

struct SwingLeg {
  std::size_t from, to;    // of the pivots
  std::int64_t range = 0;  // grains
  std::int64_t bars = 0;
  std::int64_t days = 0;
};
std::vector<SwingLeg> SwingLegs(const PriceHistory& history, const std::vector<Pivot>& pivots);
// The tool's text: "swings" (the lines), or "swings:labels" (each leg labelled); anything
// else raises an Error naming the forms.
bool ReadSwingLines(std::string_view text);
std::string SwingLinesText(bool labels);
// "+1.40, 3 bars, 3 days", the range in the history's notation.
std::string SwingLegText(const PriceHistory& history, const SwingLeg& leg);

}  // namespace velmora
