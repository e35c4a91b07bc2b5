#include "engine/angle_sets.h"

#include "engine/spiral_position.h"

namespace velmora {

std::vector<std::uint64_t> SameAngleNumbers(std::uint64_t n, std::int64_t lastRing) {
  if (n <= 1) return {1};
  const RingStep at = RingStepOf(n);
  std::vector<std::uint64_t> numbers;
  for (std::int64_t j = 1; j <= lastRing; ++j) {
    // Ring j has the angle at step * j / k, when that is a whole step.
    if ((at.step * j) % at.ring != 0) continue;
    numbers.push_back(NumberAtRingStep({j, at.step * j / at.ring}));
  }
  return numbers;
}

std::vector<std::uint64_t> RingSetNumbers(std::uint64_t n, std::int64_t stepDegrees) {
  if (n <= 1) return {n};
  const RingStep at = RingStepOf(n);
  const std::int64_t cells = 8 * at.ring;  // a whole turn
  if (stepDegrees <= 0 || 360 % stepDegrees != 0 || (cells * stepDegrees) % 360 != 0) return {n};
  const std::int64_t stride = cells * stepDegrees / 360;
  const std::int64_t firstStep = 1 - at.ring;  // the ring's first number
  std::vector<std::uint64_t> numbers;
  for (std::int64_t step = firstStep + (at.step - firstStep) % stride; step <= 7 * at.ring; step += stride) {
    numbers.push_back(NumberAtRingStep({at.ring, step}));
  }
  return numbers;
}

}  // namespace velmora
