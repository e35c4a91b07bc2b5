#pragma once
// Angles in degrees, as the wheel and the ephemeris take them.

#include <cmath>

namespace velmora {

// The same direction in [0, 360).
inline double NormalisedDegrees(double degrees) {
  const double angle = std::fmod(degrees, 360.0);
  return angle < 0 ? angle + 360.0 : angle;
}

}  // namespace velmora
