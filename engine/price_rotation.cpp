#include "engine/price_rotation.h"

#include <cmath>
#include <string>

#include "engine/error.h"
#include "engine/exact_level.h"
#include "engine/numeric_text.h"

namespace velmora {

std::optional<Real> RotatePrice(Real price, Real degrees) {
  const Real root = SquareRoot(price) + degrees / 180;
  if (root < 0) return std::nullopt;
  const Real level = root * root;
  if (!std::isfinite(level)) throw Error(std::string(kOverflow));
  return PrintedAsExactLevel(level, price, degrees);
}

int LevelCount(std::string_view text) {
  const std::int32_t count = TextToInteger(text);
  if (count < 1 || count > 1000) throw Error("'" + std::string(text) + "' is not a count from 1 to 1000");
  return count;
}

std::vector<Level> PriceLevels(Real price, Real step, int count) {
  std::vector<Level> levels;
  for (int i = -count; i <= count; ++i) {
    const Real angle = step * i;
    if (i == 0) {
      levels.push_back({0, price});
    } else if (const auto level = RotatePrice(price, angle)) {
      levels.push_back({angle, *level});
    }
  }
  return levels;
}

}  // namespace velmora
