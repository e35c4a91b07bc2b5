#pragma once
// Where a number sits on the spiral, by closed forms (no walk), relative to the centre:
// column grows to the right, row downwards. 1 is the centre, 2 is at (-1, 0), then the
// spiral turns clockwise (3 up-left, 4 up, ... 9 down-left), ring after ring.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace velmora {

// Ring k of n >= 1: the k with (2k - 1)^2 < n <= (2k + 1)^2; 1 is ring 0. Ring k holds 8k
// numbers. Exact integer arithmetic over the whole 64-bit range: 10 -> 2, 49 -> 3, 50 -> 4.
std::int64_t SpiralRing(std::uint64_t n);

// A number's place on its ring k >= 1, as a step from the line that runs left from the
// centre: step s lies at 45s/k degrees clockwise, and the ring holds the steps 1 - k to 7k
// (its first number one step below that line). 10 -> {2, -1}, 11 -> {2, 0}, 25 -> {2, 14}.
struct RingStep {
  std::int64_t ring;
  std::int64_t step;
};

// For n >= 2.
RingStep RingStepOf(std::uint64_t n);
// The number at a step of ring k >= 1; the step in [1 - k, 7k]. {2, -1} -> 10.
std::uint64_t NumberAtRingStep(RingStep place);

struct SpiralOffset {
  std::int64_t column;  // cells right of the centre, negative to the left
  std::int64_t row;     // cells below the centre, negative above
  friend bool operator==(const SpiralOffset&, const SpiralOffset&) = default;
};

// The place of n >= 1: 1 -> (0, 0), 2 -> (-1, 0), 10 -> (-2, 1), 49 -> (-3, 3).
SpiralOffset PositionOfNumber(std::uint64_t n);

// The number at a place; empty where it would pass 2^64 - 1 (beyond columns and rows of
// about +-2^31). (0, 0) -> 1, (-2, 1) -> 10. Inline: numbering a square calls it for every
// cell.
inline std::optional<std::uint64_t> NumberAtPosition(SpiralOffset place) {
  const std::int64_t dx = place.column;
  const std::int64_t dy = place.row;
  const auto k = static_cast<std::uint64_t>(std::max(std::llabs(dx), std::llabs(dy)));
  if (k == 0) return 1;
  if (k > 0x80000000u) return std::nullopt;  // (2k - 1)^2 alone would not fit
  const std::uint64_t base = (2 * k - 1) * (2 * k - 1);
  const auto ring = static_cast<std::int64_t>(k);
  std::int64_t t = 0;  // [1, 8k]
  if (dx == -ring && dy < ring) {
    t = ring - dy;
  } else if (dy == -ring) {
    t = 3 * ring + dx;
  } else if (dx == ring) {
    t = 5 * ring + dy;
  } else {
    t = 7 * ring - dx;
  }
  std::uint64_t n = 0;
  if (__builtin_add_overflow(base, static_cast<std::uint64_t>(t), &n)) return std::nullopt;
  return n;
}

}  // namespace velmora
