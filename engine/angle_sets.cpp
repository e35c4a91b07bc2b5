#include "angle_sets.h"

#include <algorithm>

#include "spiral_position.h"

namespace velmora {

namespace {

// (2k - 1)^2, the number that closes the ring inside ring k: ring k holds the 8k after it.
std::uint64_t RingBase(std::int64_t k) {
  const auto side = static_cast<std::uint64_t>(2 * k - 1);
  return side * side;
}

}  // namespace

std::vector<std::uint64_t> SameAngleNumbers(std::uint64_t n, std::int64_t lastRing) {
  const std::int64_t k = SpiralRing(n);
  if (k == 0) return {1};
  const std::int64_t step = static_cast<std::int64_t>(n - RingBase(k)) - k;  // angle 45 step / k
  std::vector<std::uint64_t> numbers;
  for (std::int64_t j = 1; j <= lastRing; ++j) {
    // Ring j has the angle at step * j / k, when that is a whole step.
    if ((step * j) % k != 0) continue;
    numbers.push_back(RingBase(j) + static_cast<std::uint64_t>(j + step * j / k));
  }
  return numbers;
}

std::vector<std::uint64_t> RingSetNumbers(std::uint64_t n, std::int64_t stepDegrees) {
  const std::int64_t k = SpiralRing(n);
  const std::int64_t cells = 8 * k;  // a whole turn
  if (k == 0 || stepDegrees <= 0 || 360 % stepDegrees != 0 || (cells * stepDegrees) % 360 != 0) return {n};
  const std::int64_t stride = cells * stepDegrees / 360;
  const std::int64_t first = static_cast<std::int64_t>(n - RingBase(k)) - 1;  // [0, 8k)
  std::vector<std::uint64_t> numbers;
  for (std::int64_t place = first % stride; place < cells; place += stride) {
    numbers.push_back(RingBase(k) + static_cast<std::uint64_t>(place) + 1);
  }
  return numbers;
}

}  // namespace velmora
