#include "engine/exact_level.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {
namespace {

// The exact value of a finite real: its 64-bit significand times a power of two.
mpq_class Exactly(Real value) {
  int exponent = 0;
  const Real fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  mpz_class whole;
  mpz_import(whole.get_mpz_t(), 1, 1, sizeof significand, 0, 0, &significand);
  mpq_class exact(value < 0 ? mpz_class(-whole) : whole);
  if (exponent >= 64) {
    mpq_mul_2exp(exact.get_mpq_t(), exact.get_mpq_t(), static_cast<unsigned long>(exponent - 64));
  } else {
    mpq_div_2exp(exact.get_mpq_t(), exact.get_mpq_t(), static_cast<unsigned long>(64 - exponent));
  }
  return exact;
}

// digits * 10^exponent, exactly.
mpq_class Decimal(std::int64_t digits, int exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
  mpq_class value(mpz_class(static_cast<long>(digits)));
  if (exponent >= 0) return value * power;
  value /= power;
  return value;
}

// The sign of (sqrt(p) + r)^2 - b, for sqrt(p) + r >= 0: that is of s * sqrt(p) - c, with
// s = 2r and c = b - p - r^2, decided on squares where both sides have the same sign.
int SignOfLevelLess(const mpq_class& p, const mpq_class& r, const mpq_class& b) {
  const mpq_class s = 2 * r;
  const mpq_class c = b - p - r * r;
  if (sgn(s) == 0 || sgn(p) == 0) return -sgn(c);
  const int squares = cmp(s * s * p, c * c);  // |s| sqrt(p) against |c|
  if (sgn(s) > 0) return sgn(c) <= 0 ? 1 : squares;
  return sgn(c) >= 0 ? -1 : -squares;
}

// A half between two 15-digit texts: (digits + 1/2) units of 10^exponent, as a real near it
// and exactly.
struct Half {
  Real near;
  mpq_class exact;
};

Half HalfAbove(std::int64_t digits, int exponent) {
  const std::int64_t tenfold = digits * 10 + 5;
  const std::string text = std::to_string(tenfold) + "e" + std::to_string(exponent - 1);
  return {std::strtold(text.c_str(), nullptr), Decimal(tenfold, exponent - 1)};
}

Real GreatestRealBelow(const Half& half) {
  Real real = half.near;
  while (Exactly(real) >= half.exact) real = std::nextafter(real, Real{0});
  return real;
}

Real LeastRealAtOrAbove(const Half& half) {
  Real real = half.near;
  while (Exactly(real) < half.exact) real = std::nextafter(real, std::numeric_limits<Real>::infinity());
  return real;
}

}  // namespace

Real PrintedAsExactLevel(Real level, Real price, Real degrees) {
  if (!(level > 0) || !std::isfinite(level)) return level;
  // The level's 15 digits as printed, and the halves either side of them.
  char text[64];
  std::snprintf(text, sizeof text, "%.14Le", level);
  // "d.ddddddddddddddde+XX": the first digit, the point, fourteen more.
  const std::int64_t digits = std::strtoll(std::string(text).erase(1, 1).substr(0, 15).c_str(), nullptr, 10);
  const int exponent = std::atoi(text + 17) - 14;  // of the last digit
  const Half below = digits == 100'000'000'000'000 ? HalfAbove(digits * 10 - 1, exponent - 1) : HalfAbove(digits - 1, exponent);
  const Half above = HalfAbove(digits, exponent);
  // How far the worked-out level may be from the exact one: a few units of the last place,
  // more where sqrt(price) and degrees / 180 nearly cancel.
  const Real root = std::sqrt(price), turn = degrees / 180;
  const Real reach = 16 * 0x1p-64L * level * (1 + 2 * (std::fabs(root) + std::fabs(turn)) / std::sqrt(level));
  if (level - below.near > reach && above.near - level > reach) return level;

  const mpq_class p = Exactly(price), r = Exactly(degrees) / 180;
  if (SignOfLevelLess(p, r, below.exact) < 0) return GreatestRealBelow(below);
  if (SignOfLevelLess(p, r, above.exact) >= 0) return LeastRealAtOrAbove(above);  // a half rounds up
  // The exact level lies between the halves: so must the real.
  const mpq_class worked = Exactly(level);
  if (worked < below.exact) return LeastRealAtOrAbove(below);
  if (worked >= above.exact) return GreatestRealBelow(above);
  return level;
}

}  // namespace velmora
