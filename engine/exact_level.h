#pragma once
// A level of the square, (sqrt(price) + degrees / 180)^2, worked out in reals lies within a
// few units of its last place of the exact value. That is enough to print it, but where
// the exact value lies nearer than that to a half between two texts of 15 significant
// digits: there the real is moved to the side of that half where the exact value lies (by
// a unit of its last place or two), so that RealToText prints the exact value rounded
// once. The side is decided in exact rational arithmetic on price and degrees as they are.

#include "engine/real.h"

namespace velmora {

// `level`: the real worked out for a level of at least zero.
Real PrintedAsExactLevel(Real level, Real price, Real degrees);

}  // namespace velmora
