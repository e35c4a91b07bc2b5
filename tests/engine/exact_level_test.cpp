#include "engine/exact_level.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/numeric_text.h"
#include "engine/price_rotation.h"

namespace velmora {
namespace {

// A level's 15 digits from 113-bit arithmetic on the same reals, where that value stands
// clear of a rounding half (by far more than its own error); empty where it does not.
std::optional<std::string> QuadLevelText(Real price, Real degrees) {
  const __float128 root = sqrtq(static_cast<__float128>(price)) + static_cast<__float128>(degrees) / 180;
  const __float128 level = root * root;
  const __float128 kMargin = 1e-28L;
  char low[64], high[64];
  quadmath_snprintf(low, sizeof low, "%.14Qe", level * (1 - kMargin));
  quadmath_snprintf(high, sizeof high, "%.14Qe", level * (1 + kMargin));
  if (std::string(low) != high) return std::nullopt;
  return RealToText(std::strtold(low, nullptr));  // the same digits in RealToText's form
}

// "The exact value rounded once": 8170.42 turned by -3.5 degrees is 8166.905196813324999...,
// whose reals' arithmetic came out just over the half.
TEST(ExactLevel, PrintsTheExactValueRoundedOnce) {
  const std::vector<Level> levels = PriceLevels(TextToReal("8170.42"), 0.5, 7);
  EXPECT_EQ(levels.front().angle, -3.5);
  EXPECT_EQ(RealToText(levels.front().price), "8166.90519681332");
  EXPECT_EQ(QuadLevelText(TextToReal("8170.42"), -3.5), "8166.90519681332");
  // Exact levels stay exact.
  EXPECT_EQ(RotatePrice(100, 180), 121);
  EXPECT_EQ(RotatePrice(4, -360), 0);
}

// Over many prices of a few decimals and the usual steps, every level prints as 113-bit
// arithmetic rounds it; the reals alone missed about one in fifteen thousand.
TEST(ExactLevel, AgreesWithWiderArithmetic) {
  std::mt19937_64 random(20270103);
  std::uniform_int_distribution<long> cents(1, 10'000'000);
  const Real steps[] = {0.5, 1, 7.5, 11.25, 15, 22.5, 30, 45, 60, 90, 120, 180};
  int compared = 0;
  for (int n = 0; n < 40'000; ++n) {
    const Real price = TextToReal(std::to_string(cents(random)) + "e-2");
    const Real step = steps[static_cast<std::size_t>(n) % std::size(steps)];
    for (const Level& level : PriceLevels(price, step, 8)) {
      const std::optional<std::string> expected = QuadLevelText(price, level.angle);
      if (!expected) continue;
      ++compared;
      ASSERT_EQ(RealToText(level.price), *expected) << RealToText(price) << " turned by " << RealToText(level.angle);
    }
  }
  EXPECT_GT(compared, 600'000);
}

}  // namespace
}  // namespace velmora
