/*
 * Places a fan's lines as exact fractions of grains, and turns ratios and anchors to and from text
 * through the shared anchor-day helpers.
 */
#include "engine/gann_fan.h"

namespace velmora {

std::string FanRatioText(FanRatio ratio) { return std::to_string(ratio.price) + "x" + std::to_string(ratio.time); }

AnchorDay ReadFan(std::string_view text) { return ReadAnchorDay(text, "fan", "a fan"); }

std::string FanText(const AnchorDay& anchor) { return AnchorDayText("fan", anchor); }

FanAnchor AnchorOfFan(const PriceHistory& history, const AnchorDay& anchor) { return AnchorOn(history, anchor, FanText(anchor)); }

ExactRatio FanPrice(const FanAnchor& anchor, FanRatio ratio, const PriceUnit& unit, std::int64_t bar) {
  // P0 + s N PU (b - b0) / M, over the unit's denominator times M.
  const ExactRatio& pu = unit.grainsPerBar;
  // Widened before the subtraction, so it cannot overflow 64 bits. From a low at 100 grains, with
  // a unit of 5/2, 2x1 after 3 bars moves 30 over 2: (200 + 30) / 2 = 115.
  const __int128 move = pu.numerator * ratio.price * (__int128{bar} - anchor.bar);
  const __int128 denominator = pu.denominator * ratio.time;
  return Reduced({__int128{anchor.grains} * denominator + (anchor.high ? -move : move), denominator});
}

}  // namespace velmora
