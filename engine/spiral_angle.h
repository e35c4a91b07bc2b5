#pragma once
// Angles on the square, in degrees clockwise from the line that runs left from the
// centre (where 2 sits), and the lines through the centre.

#include <cstdint>
#include <string_view>

#include "engine/real.h"

namespace velmora {

// The exact angle of n's cell: ring k is cut in 8k steps of 45/k degrees, the ring's
// first number sitting one step below the left line. 2, 11, 28 -> 0; 4 -> 90; the odd
// squares -> 315; 10 -> 337.5; 390 -> 85.5; 1 -> 0.
Real CellAngle(std::uint64_t n);

// The usual formula for any real price: (180 * sqrt(price) - 225) mod 360, in [0, 360).
// It agrees with CellAngle on the odd squares and drifts from it by at most one cell
// elsewhere (a whole cell on the even squares): 10 -> 344.209..., where CellAngle says
// 337.5. A negative price raises "Invalid floating point operation".
Real RootAngle(Real price);

enum class Line { Centre, Cardinal, Ordinal, None };

// The line through the centre that n's cell lies on: Centre for 1, Cardinal on the centre
// row and column (0, 90, 180, 270 degrees), Ordinal on the diagonals (45, 135, 225, 315).
Line LineOf(std::uint64_t n);
// "centre", "cardinal", "ordinal", "none".
std::string_view LineName(Line line);

}  // namespace velmora
