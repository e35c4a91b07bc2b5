/*
 * Parses a measure, finds its two anchors on a price history and writes how far apart they stand.
 * MeasureOn takes each signed difference as the second anchor less the first. MeasureFactsText
 * needs the same history as MeasureOn, because grains are written in that history's notation.
 */
#include "engine/measure.h"

#include <cstdio>

#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/price_line.h"
#include "engine/weekdays.h"

namespace velmora {

Measure ReadMeasure(std::string_view text) {
  const std::optional<AnchorPair> anchors =
      text.starts_with("measure:") ? ReadAnchorPair(text.substr(8)) : std::optional<AnchorPair>();
  // Text left over after the second anchor is refused as well.
  if (!anchors || !anchors->rest.empty())
    throw Error("'" + std::string(text) + "' is not a measure: measure:DATE,low|high,DATE,low|high "
                "(measure:2024.0102,low,2024.0105,high)");
  return {anchors->from, anchors->to};
}

std::string MeasureText(const Measure& measure) { return "measure:" + AnchorPairText(measure.from, measure.to); }

MeasureFacts MeasureOn(const PriceHistory& history, const Measure& measure, const std::optional<PriceUnit>& unit) {
  const std::string name = MeasureText(measure);
  MeasureFacts facts;
  facts.from = AnchorOn(history, measure.from, name);
  facts.to = AnchorOn(history, measure.to, name);
  facts.grains = facts.to.grains - facts.from.grains;
  // A first price of zero gives 0 percent instead of dividing by zero.
  facts.percent = facts.from.grains == 0 ? 0 : static_cast<Real>(facts.grains) / static_cast<Real>(facts.from.grains) * 100;
  facts.bars = facts.to.bar - facts.from.bar;
  const std::chrono::sys_days a = measure.from.day, b = measure.to.day;
  facts.days = (b - a).count();
  facts.weekdays = b >= a ? WeekdaysBetween(a, b) : -WeekdaysBetween(b, a);
  // Dividing by the unit multiplies by its inverse, in 128 bits so the product cannot overflow:
  // 140 grains at 25 a bar give 28/5.
  if (unit) facts.units = Reduced({__int128{facts.grains} * unit->grainsPerBar.denominator, unit->grainsPerBar.numerator});
  const Real perPoint = static_cast<Real>(history.GrainsPerPoint());
  // The roots are of points, not grains: 9.80 to 11.20 gives 180 * (3.3466 - 3.1305), about 38.9
  // degrees. A negative price makes SquareRoot raise an Error.
  facts.angle = 180 * (SquareRoot(static_cast<Real>(facts.to.grains) / perPoint) - SquareRoot(static_cast<Real>(facts.from.grains) / perPoint));
  return facts;
}

std::string MeasureFactsText(const PriceHistory& history, const MeasureFacts& facts) {
  const auto signedText = [](Real value, const char* format) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  const auto count = [](std::int64_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 || n == -1 ? "" : "s"); };
  std::string text = SignedPriceText(history, facts.grains) + " (" + signedText(facts.percent, "%+.2Lf") + "%), " + count(facts.bars, "bar") + ", " +
                     count(facts.days, "day") + ", " + count(facts.weekdays, "weekday");
  if (facts.units) text += ", " + RatioText(*facts.units) + " units";
  return text + ", " + signedText(facts.angle, "%+.2Lf") + "\u00B0";
}

}  // namespace velmora
