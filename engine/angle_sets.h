#pragma once
// Numbers that share an angle: on every ring, or around one ring at a fixed step. Only
// cells whose angle is exactly the wanted one count, so a ring whose cells do not fall on
// it contributes none (there is no "nearest cell" drift).

#include <cstdint>
#include <vector>

namespace velmora {

// The numbers at exactly n's cell angle on the rings 1 to lastRing, innermost first, n
// itself among them: 11 on rings 1 to 3 -> 2, 11, 28; 10 (337.5) -> 10, 51 (rings 2, 4).
// The centre, 1, has no angle of its own: only 1.
std::vector<std::uint64_t> SameAngleNumbers(std::uint64_t n, std::int64_t lastRing);

// The numbers of n's ring at every multiple of stepDegrees (which divides 360) around it,
// in the ring's order, n included: 19 by 90 -> 11, 15, 19, 23; 40 by 120 -> 32, 40, 48.
// Where the ring has no cell at exactly that step (120 degrees on ring 2), only n.
std::vector<std::uint64_t> RingSetNumbers(std::uint64_t n, std::int64_t stepDegrees);

}  // namespace velmora
