#include "engine/nutation.h"

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// A term: the multiples of the Moon's mean elongation D, the Sun's mean anomaly M, the
// Moon's mean anomaly M', its argument of latitude F and its node's longitude, and the
// coefficient of the sine in 0.0001", with its change a century.
struct Term {
  int d, m, mm, f, node;
  double sine, perCentury;
};

constexpr Term kTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 1, 2, 2, -386, -0.4},    {0, 0, 0, 2, 1, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
};

}  // namespace

double NutationInLongitude(double julianEphemerisDay) {
  const double t = (julianEphemerisDay - 2451545.0) / 36525.0;
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double d = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474.0))) * kRadians;
  const double m = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000.0))) * kRadians;
  const double mm = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250.0))) * kRadians;
  const double f = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270.0))) * kRadians;
  const double node = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000.0))) * kRadians;
  double sum = 0;
  for (const Term& term : kTerms) {
    sum += (term.sine + term.perCentury * t) * std::sin(term.d * d + term.m * m + term.mm * mm + term.f * f + term.node * node);
  }
  return sum / 1e4 / 3600.0;
}

}  // namespace velmora
