#include "engine/price_line.h"

#include <algorithm>
#include <cmath>

#include "engine/error.h"
#include "engine/price_map.h"

namespace velmora {

namespace {

// The map whose spiral number n stands for n grains of the history.
PriceMap GrainMap(const PriceHistory& history) {
  if (history.ticks) return PriceMap("0-002", "0-002", PriceNotation::OneTwentyEighths);
  const std::string grain = history.decimals == 0 ? "1" : "0." + std::string(static_cast<std::size_t>(history.decimals - 1), '0') + "1";
  return PriceMap(grain, grain);
}

// Ticks in the coarsest form that writes the price exactly (grains are 128ths); decimals
// with every decimal the file has.
PriceForm WrittenForm(const PriceHistory& history, std::int64_t grains) {
  if (!history.ticks) return DecimalForm(history.decimals);
  if (grains % 4 == 0) return PriceForm::ThirtySeconds;
  return grains % 2 == 0 ? PriceForm::SixtyFourths : PriceForm::OneTwentyEighths;
}

}  // namespace

ExactRatio PriceInGrains(const PriceHistory& history, std::string_view typed) {
  std::string text(typed);
  if (!history.ticks) std::replace(text.begin(), text.end(), history.decimalSeparator, '.');
  // On the map whose start and increment are a grain, a price's number is its grains.
  return GrainMap(history).NumberOfPrice(text);
}

std::int64_t PriceLineGrains(const PriceHistory& history, std::string_view typed) {
  const ExactRatio number = PriceInGrains(history, typed);
  if (number.numerator % number.denominator != 0) {
    throw Error("'" + std::string(typed) + "' lies between two prices of the chart: its prices go in steps of " +
                PriceLineText(history, 1));
  }
  const __int128 grains = number.numerator / number.denominator;
  if (grains > INT64_MAX / 2 || grains < -(INT64_MAX / 2)) throw Error("'" + std::string(typed) + "' is too large a price");
  return static_cast<std::int64_t>(grains);
}

std::int64_t NearestPriceGrains(const PriceHistory& history, double points) {
  const double grains = std::nearbyint(points * static_cast<double>(history.GrainsPerPoint()));
  constexpr double kMost = 4.0e18;
  return static_cast<std::int64_t>(std::clamp(grains, -kMost, kMost));
}

std::string PriceLineText(const PriceHistory& history, std::int64_t grains) {
  return history.PriceText(grains, WrittenForm(history, grains));
}

std::string SignedPriceText(const PriceHistory& history, std::int64_t grains) {
  return grains < 0 ? "-" + PriceLineText(history, -grains) : "+" + PriceLineText(history, grains);
}

}  // namespace velmora
