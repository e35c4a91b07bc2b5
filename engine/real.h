#pragma once
// The one place that fixes what "real" means: arithmetic with a 64-bit significand,
// rounding to nearest with halves to even. On x86-64 GCC and Clang that is long double.

#include <limits>

namespace velmora {

using Real = long double;

static_assert(std::numeric_limits<Real>::digits == 64,
              "real arithmetic needs a 64-bit significand (x87 extended precision)");

// Narrowings where a value is stored as a double or a single. A finite value too large
// for the narrower type raises "Floating point overflow"; underflow passes silently.
double NarrowToDouble(Real value);
float NarrowToSingle(Real value);

}  // namespace velmora
