#include "engine/spiral_position.h"

#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

// The largest r with r * r <= n, exact: the floating root is at most one off, then fixed.
// A double's root is (a long double's costs several times as much, in a loop over cells).
std::uint64_t IntegerSquareRoot(std::uint64_t n) {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  while (r > 0 && (r > 0xFFFFFFFFu || r * r > n)) --r;
  while (r + 1 <= 0xFFFFFFFFu && (r + 1) * (r + 1) <= n) ++r;
  return r;
}

}  // namespace

std::int64_t SpiralRing(std::uint64_t n) {
  if (n <= 1) return 0;
  // (2k - 1)^2 <= n - 1 < (2k + 1)^2, so the root of n - 1 is 2k - 1 or 2k.
  return static_cast<std::int64_t>((IntegerSquareRoot(n - 1) + 1) / 2);
}

namespace {

// (2k - 1)^2, the number that closes the ring inside ring k: ring k holds the 8k after it.
std::uint64_t InnerSquare(std::int64_t k) {
  const auto side = static_cast<std::uint64_t>(2 * k - 1);
  return side * side;
}

}  // namespace

RingStep RingStepOf(std::uint64_t n) {
  const std::int64_t k = SpiralRing(n);
  return {k, static_cast<std::int64_t>(n - InnerSquare(k)) - k};
}

std::uint64_t NumberAtRingStep(RingStep place) {
  return InnerSquare(place.ring) + static_cast<std::uint64_t>(place.ring + place.step);
}

SpiralOffset PositionOfNumber(std::uint64_t n) {
  if (n <= 1) return {0, 0};
  const RingStep at = RingStepOf(n);
  const std::int64_t k = at.ring;
  const std::int64_t t = at.step + k;  // [1, 8k]: the place on the ring
  if (t <= 2 * k) return {-k, k - t};                       // left side, going up
  if (t <= 4 * k) return {t - 3 * k, -k};                   // top, going right
  if (t <= 6 * k) return {k, t - 5 * k};                    // right side, going down
  return {7 * k - t, k};                                    // bottom, going left
}

}  // namespace velmora
