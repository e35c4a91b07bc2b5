#pragma once
// Where the planets and the Earth stand seen from the Sun, on the ecliptic and equinox of
// J2000 in astronomical units, at an instant of dynamical time: what every apparent place
// is reduced from. The source is the theories themselves, or samples of them over a span
// (engine/sampled_sky.h) for the searches that read the same bodies many times.

#include <cmath>

#include "engine/ephemeris.h"

namespace velmora {

struct Vector {
  double x, y, z;
  Vector operator-(const Vector& other) const { return {x - other.x, y - other.y, z - other.z}; }
  double Length() const { return std::sqrt(x * x + y * y + z * z); }
};

class HeliocentricPlaces {
 public:
  virtual ~HeliocentricPlaces() = default;
  // A body that goes round the Sun, or the Earth (Body::Sun stands for it); jde in
  // dynamical time.
  virtual Vector At(Body body, double jde) const = 0;
};

// The theories' own places.
const HeliocentricPlaces& TheoryPlaces();

// The dynamical time of a universal instant.
double EphemerisDay(double julianDayUt);

// The apparent longitude at a universal instant seen from the Earth, or the geometric one
// seen from the Sun, reduced from those places (the Moon and the node from their own
// series), as GeocentricLongitude and HeliocentricLongitude give it; and its speed, as
// LongitudeSpeed.
double LongitudeFrom(const HeliocentricPlaces& places, Body body, double julianDayUt, bool heliocentric);
double LongitudeSpeedFrom(const HeliocentricPlaces& places, Body body, double julianDayUt, bool heliocentric);

}  // namespace velmora
