#include "engine/sampled_sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/calendar.h"

namespace velmora {
namespace {

double At(int year) { return static_cast<double>(JulianDayNumber(year, 1, 1)) - 0.5; }

// Read between its samples, the sampled sky stays within 3e-10 AU of the series for every
// body and the Earth, and its longitudes are the theories' to 1e-4" (its speeds, taken over
// an hour, to 5e-3" a day): from 1000 to 3000, at places that fall between samples.
TEST(SampledSky, ReadsTheSeriesBetweenItsSamples) {
  const std::vector<Body> bodies(kBodies.begin(), kBodies.end());
  for (const int year : {1000, 1600, 2024, 2500, 2990}) {
    const double from = At(year), to = from + 400;
    const SampledSky sky(bodies, from, to, false);
    for (double t = from; t < to; t += 2.3391) {
      const double jde = EphemerisDay(t);
      for (const Body body : kPlanets) {
        const Vector off = sky.At(body, jde) - TheoryPlaces().At(body, jde);
        EXPECT_LT(off.Length(), 3e-10) << BodyName(body) << " in " << year;
      }
      EXPECT_LT((sky.At(Body::Sun, jde) - TheoryPlaces().At(Body::Sun, jde)).Length(), 3e-10) << "the Earth in " << year;
      for (const Body body : kBodies) {
        EXPECT_NEAR(std::remainder(sky.Longitude(body, t) - GeocentricLongitude(body, t), 360.0), 0, 1e-4 / 3600)
            << BodyName(body) << " in " << year;
        EXPECT_NEAR(sky.Speed(body, t), LongitudeSpeed(body, t, false), 5e-3 / 3600) << BodyName(body) << " in " << year;
      }
    }
  }
}

// Seen from the Sun, the same; and outside its span the series themselves answer.
TEST(SampledSky, HeliocentricAndOutsideItsSpan) {
  const double from = At(2024);
  const SampledSky sky({Body::Mercury, Body::Mars}, from, from + 100, true);
  for (const double t : {from + 13.3, from + 77.7, from - 500, from + 900}) {
    EXPECT_NEAR(std::remainder(sky.Longitude(Body::Mercury, t) - HeliocentricLongitude(Body::Mercury, t), 360.0), 0, 1e-4 / 3600);
    EXPECT_NEAR(std::remainder(sky.Longitude(Body::Mars, t) - HeliocentricLongitude(Body::Mars, t), 360.0), 0, 1e-4 / 3600);
  }
  const double far = EphemerisDay(from + 900);
  EXPECT_EQ((sky.At(Body::Jupiter, far) - TheoryPlaces().At(Body::Jupiter, far)).Length(), 0);
}

}  // namespace
}  // namespace velmora
