#pragma once
// Prices turned around the square: a turn of a degrees adds a/180 to the square root, so a
// full turn of 360 adds 2 (16 turned by 360 is 36, 100 by 180 is 121).

#include <optional>
#include <string_view>
#include <vector>

#include "engine/real.h"

namespace velmora {

// (sqrt(price) + degrees / 180)^2, as a real that prints as the exact value rounded once
// (engine/exact_level.h); empty where sqrt(price) + degrees / 180 < 0. A negative
// price raises "Invalid floating point operation", a level past the largest real
// "Floating point overflow".
std::optional<Real> RotatePrice(Real price, Real degrees);

struct Level {
  Real angle;
  Real price;
};

// The count of steps each way, from its text: a whole number from 1 to 1000. Otherwise
// the integer conversion's error, or "'1001' is not a count from 1 to 1000".
int LevelCount(std::string_view text);

// The rotations of price by -count * step, ..., -step, 0, step, ..., count * step degrees,
// in that order, leaving out the angles where the rotation is undefined. Angle 0 gives
// the price itself. A level that overflows raises RotatePrice's error.
std::vector<Level> PriceLevels(Real price, Real step, int count);

}  // namespace velmora
