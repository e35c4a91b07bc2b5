/*
 * Builds price units from a typed price, two pivots or a stored ratio, and writes them for display
 * or storage. Each way of building one ends in Reduced, because units are compared by numerator
 * and denominator: 2/4 and 1/2 would otherwise count as different. The display text may be
 * rounded, while the ratio text keeps both whole numbers exactly.
 */
#include "engine/price_unit.h"

#include <charconv>
#include <utility>

#include "engine/error.h"
#include "engine/price_line.h"
#include "engine/squaring.h"

namespace velmora {
namespace {

__int128 Gcd(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

std::string WholeText(__int128 value) {
  if (value == 0) return "0";
  std::string digits;
  const bool negative = value < 0;
  // The remainder is negated digit by digit rather than the whole value at the start, since the
  // lowest 128-bit integer has no positive counterpart.
  for (; value != 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -(value % 10) : value % 10)));
  return (negative ? "-" : "") + digits;
}

}  // namespace

ExactRatio Reduced(ExactRatio ratio) {
  if (ratio.denominator < 0) ratio = {-ratio.numerator, -ratio.denominator};
  // A numerator of 0 makes the divisor the denominator itself, so zero comes out as 0/1.
  const __int128 divisor = Gcd(ratio.numerator, ratio.denominator);
  if (divisor > 1) ratio = {ratio.numerator / divisor, ratio.denominator / divisor};
  return ratio;
}

PriceUnit ReadPriceUnit(const PriceHistory& history, std::string_view typed) {
  const ExactRatio grains = Reduced(PriceInGrains(history, typed));
  // Reduced has made the denominator positive, so the numerator's sign alone decides.
  if (grains.numerator <= 0) throw Error("'" + std::string(typed) + "' is no price unit: a unit is a price above 0");
  return {grains};
}

PriceUnit PriceUnitOfPivots(std::int64_t grains1, std::int64_t bar1, std::int64_t grains2, std::int64_t bar2) {
  if (bar1 == bar2) throw Error("The two pivots stand at one bar: a price unit needs bars between them");
  if (grains1 == grains2) throw Error("The two pivots stand at one price: a price unit needs a price between them");
  // Widened before subtracting, as the difference of two 64-bit values can exceed 64 bits; taking
  // the smaller from the larger gives the distance in either direction.
  const __int128 price = grains2 > grains1 ? __int128{grains2} - grains1 : __int128{grains1} - grains2;
  const __int128 bars = bar2 > bar1 ? __int128{bar2} - bar1 : __int128{bar1} - bar2;
  return {Reduced({price, bars})};
}

std::string PriceUnitText(const PriceHistory& history, const PriceUnit& unit) {
  const ExactRatio& grains = unit.grainsPerBar;
  if (grains.denominator == 1 && grains.numerator <= INT64_MAX) return PriceLineText(history, static_cast<std::int64_t>(grains.numerator));
  // Grains become points by enlarging the denominator: at 100 grains a point, 3235/163 grains is
  // 3235/16300, about 0.198.
  return RatioText({grains.numerator, grains.denominator * history.GrainsPerPoint()});
}

std::string PriceUnitRatioText(const PriceUnit& unit) {
  return WholeText(unit.grainsPerBar.numerator) + "/" + WholeText(unit.grainsPerBar.denominator);
}

PriceUnit PriceUnitOfRatioText(std::string_view text) {
  const auto slash = text.find('/');
  std::int64_t numerator = 0, denominator = 0;
  const auto read = [](std::string_view part, std::int64_t& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be consumed, so that "12x" or an empty side of the slash is refused.
    return error == std::errc{} && end == part.data() + part.size();
  };
  if (slash == std::string_view::npos || !read(text.substr(0, slash), numerator) || !read(text.substr(slash + 1), denominator) ||
      numerator <= 0 || denominator <= 0)
    throw Error("'" + std::string(text) + "' is not a price unit's ratio of grains a bar");
  return {Reduced({numerator, denominator})};
}

std::int64_t ReadPriceUnits(std::string_view text) {
  try {
    return ReadOrb(text).billionths;  // the digits of an orb in degrees
  } catch (const Error&) {
    throw Error("'" + std::string(text.substr(0, 40)) +
                "' is not a number of price units: it runs from 0 to 180, with at most 9 decimals");
  }
}

}  // namespace velmora
