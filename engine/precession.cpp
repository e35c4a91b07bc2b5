#include "engine/precession.h"

#include <cmath>
#include <numbers>

#include "engine/degrees.h"

namespace velmora {
namespace {

constexpr double kJulianDayOfJ2000 = 2451545.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kRadiansPerArcsecond = kRadiansPerDegree / 3600.0;

}  // namespace

EclipticPlace PrecessFromJ2000(EclipticPlace place, double julianEphemerisDay) {
  const double t = (julianEphemerisDay - kJulianDayOfJ2000) / 36525.0;
  // The ecliptic of date's inclination to J2000's (pi), the longitude of its ascending
  // node there (Pi) and the general precession in longitude (p), in arcseconds.
  const double pi = t * (46.998973 + t * (-0.0334926 + t * (-0.00012559 + t * (0.000000113 - t * 0.0000000022))));
  const double bigPi = 629546.7936 + t * (-867.95758 + t * (0.157992 + t * (-0.0005371 + t * (-0.00004797 + t * 0.000000072))));
  const double p = t * (5028.796195 + t * (1.1054348 + t * (0.00007964 + t * (-0.000023857 - t * 0.0000000383))));
  const double eta = pi * kRadiansPerArcsecond;
  const double node = bigPi * kRadiansPerArcsecond;
  const double longitude = place.longitude * kRadiansPerDegree;
  const double latitude = place.latitude * kRadiansPerDegree;
  // The rotation about the node (Meeus, Astronomical Algorithms, 21.5).
  const double a = std::cos(eta) * std::cos(latitude) * std::sin(node - longitude) - std::sin(eta) * std::sin(latitude);
  const double b = std::cos(latitude) * std::cos(node - longitude);
  const double c = std::cos(eta) * std::sin(latitude) + std::sin(eta) * std::cos(latitude) * std::sin(node - longitude);
  return {NormalisedDegrees((p * kRadiansPerArcsecond + node - std::atan2(a, b)) / kRadiansPerDegree),
          std::asin(c) / kRadiansPerDegree};
}

}  // namespace velmora
