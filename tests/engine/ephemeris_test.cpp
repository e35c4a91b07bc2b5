#include "engine/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calendar.h"
#include "engine/delta_t.h"
#include "engine/nutation.h"
#include "error_matchers.h"

#include <erfa.h>

namespace velmora {
namespace {

constexpr double kArcsecond = 1.0 / 3600.0;
constexpr double kMinute = 1.0 / 1440.0;

// The universal instant of a Julian Ephemeris Day, as the worked examples give theirs.
double UniversalOf(double jde) { return jde - DeltaTSeconds(2000.0 + (jde - 2451545.0) / 365.25) / 86400.0; }

double Off(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The apparent places of the worked examples of Meeus, Astronomical Algorithms (2nd ed.):
// the Sun (25.b, 199°54'21.549"), Venus (33.a) and the Moon (47.a, from a shortened ELP
// good to about 10"; the apparent longitude is its 133.162655 plus 16.596" of nutation).
TEST(Ephemeris, ApparentPlacesMeetTheWorkedExamples) {
  struct Case {
    Body body;
    double jde;
    double longitude, latitude, distance;
    double within;  // arcseconds
  };
  for (const Case c : {Case{Body::Sun, 2448908.5, 199.0 + 54.0 / 60 + 21.549 / 3600, 0.00020, 0.997608, 0.5},
                       Case{Body::Venus, 2448976.5, 313.08102, -2.08474, 0.910947, 2},
                       Case{Body::Moon, 2448724.5, 133.167265, -3.229126, 368409.7 / 149597870.7, 3}}) {
    const BodyPlace place = GeocentricPlace(c.body, UniversalOf(c.jde));
    EXPECT_LT(Off(place.longitude, c.longitude), c.within * kArcsecond) << BodyName(c.body);
    EXPECT_LT(std::abs(place.latitude - c.latitude), c.within * kArcsecond) << BodyName(c.body);
    EXPECT_NEAR(place.distance, c.distance, 2e-6 * c.distance + 1e-7) << BodyName(c.body);
  }
  // Venus from the Sun, of date (33.a: 26.11428, -2.62070, 0.724603), with the example's
  // nutation in longitude (+16.749").
  const BodyPlace venus = HeliocentricPlace(Body::Venus, UniversalOf(2448976.5));
  EXPECT_LT(Off(venus.longitude, 26.11428 + 16.749 * kArcsecond), 2 * kArcsecond);
  EXPECT_LT(std::abs(venus.latitude + 2.62070), 2 * kArcsecond);
  EXPECT_NEAR(venus.distance, 0.724603, 2e-6);
}

// The Moon keeps the tidal acceleration of the ephemerides that ΔT is reduced with: over
// twenty lunations about 1000, 1500, 2000, 2500 and 3000, its longitude at the same TT is
// on average within 10" of the Moon of Meeus's series (ERFA's, whose mean elements were
// fitted to JPL's ephemeris), where ELP's own acceleration drifted 89" by 1000 and 94" by
// 3000. The series is good to a few arcseconds; the average of twenty lunations takes
// out its periodic errors and leaves the secular drift.
TEST(Ephemeris, TheMoonKeepsTheEphemeridesTidalAcceleration) {
  constexpr double kLightTime = 0.7;  // arcseconds of the Moon's motion in its light's 1.3 s
  struct Case {
    int year;
    double within;  // arcseconds
  };
  // Outside 1000-3000 the two series part further (33" at the year 1, 58" at 5000).
  for (const auto [year, within] : {Case{1, 40}, Case{500, 20}, Case{1000, 10}, Case{1500, 10}, Case{2000, 10},
                                    Case{2500, 10}, Case{3000, 10}, Case{5000, 70}}) {
    const double first = 2451545.0 + (year - 2000) * 365.25;
    double sum = 0;
    int count = 0;
    for (double jde = first; jde < first + 20 * 29.53; jde += 0.25, ++count) {
      double pv[2][3], toDate[3][3], ofDate[3];
      eraMoon98(jde, 0, pv);
      eraLtecm(2000.0 + (jde - 2451545.0) / 365.25, toDate);
      eraRxp(toDate, pv[0], ofDate);
      const double reference = std::atan2(ofDate[1], ofDate[0]) * 180 / M_PI + NutationInLongitude(jde) - kLightTime * kArcsecond;
      sum += std::remainder(GeocentricLongitude(Body::Moon, UniversalOf(jde)) - reference, 360.0);
    }
    EXPECT_LT(std::abs(sum / count), within * kArcsecond) << year << ": " << sum / count * 3600 << "\"";
  }
}

// The Julian Day of a Gregorian date and a time of day in hours, UT.
double At(int year, int month, int day, double hours) { return JulianDayNumber(year, month, day) - 0.5 + hours / 24; }

// The instant, to a second, in [from, to] where f changes sign (once there).
template <typename F>
double Crossing(F f, double from, double to) {
  const bool startsBelow = f(from) < 0;
  while (to - from > 1.0 / 86400) {
    const double middle = (from + to) / 2;
    ((f(middle) < 0) == startsBelow ? from : to) = middle;
  }
  return from;
}

// Mercury's seven stations of 2024 as almanacs publish them (UT, to the minute): where its
// speed in longitude changes sign, direct from the first, retrograde between each pair.
TEST(Ephemeris, MercurysStationsOf2024FallAtThePublishedMinutes) {
  const double stations[] = {At(2024, 1, 2, 3 + 8 / 60.0),    At(2024, 4, 1, 22 + 14 / 60.0),
                             At(2024, 4, 25, 12 + 54 / 60.0), At(2024, 8, 5, 4 + 55 / 60.0),
                             At(2024, 8, 28, 21 + 13 / 60.0), At(2024, 11, 26, 2 + 41 / 60.0),
                             At(2024, 12, 15, 20 + 56 / 60.0)};
  const auto speed = [](double jd) { return GeocentricPlace(Body::Mercury, jd).speed; };
  for (std::size_t i = 0; i < std::size(stations); ++i) {
    EXPECT_NEAR(Crossing(speed, stations[i] - 0.5, stations[i] + 0.5), stations[i], 2 * kMinute) << i;
    const bool retrogradeAfter = i % 2 == 1;
    EXPECT_EQ(GeocentricPlace(Body::Mercury, stations[i] + 1).Retrograde(), retrogradeAfter) << i;
  }
}

// The great conjunction of Jupiter and Saturn in longitude: 2020 December 21, 18:20 UT.
TEST(Ephemeris, TheGreatConjunctionOf2020FallsAtItsPublishedMinute) {
  const auto apart = [](double jd) {
    return std::remainder(GeocentricLongitude(Body::Jupiter, jd) - GeocentricLongitude(Body::Saturn, jd), 360.0);
  };
  EXPECT_NEAR(Crossing(apart, At(2020, 12, 21, 0), At(2020, 12, 22, 0)), At(2020, 12, 21, 18 + 20 / 60.0), 2 * kMinute);
}

TEST(Ephemeris, TheNodeGoesBackwardAndTheSunForward) {
  const double jd = At(2024, 6, 1, 0);
  EXPECT_TRUE(GeocentricPlace(Body::Node, jd).Retrograde());
  EXPECT_NEAR(GeocentricPlace(Body::Node, jd).speed, -0.053, 0.001);
  EXPECT_NEAR(GeocentricPlace(Body::Sun, jd).speed, 0.958, 0.01);
  EXPECT_NEAR(GeocentricPlace(Body::Moon, jd).speed, 13.2, 2.0);
}

TEST(Ephemeris, NamesAndWhatIsRefused) {
  for (Body body : kBodies) EXPECT_EQ(BodyNamed(BodyName(body)), body);
  EXPECT_EQ(BodyNamed("mARS"), Body::Mars);
  EXPECT_ERROR(BodyNamed("Ceres"), "'Ceres' is not a body: Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, "
                                   "Neptune, Pluto or Node");
  EXPECT_ERROR(HeliocentricPlace(Body::Moon, At(2024, 1, 1, 0)),
               "Moon has no heliocentric place: it does not go round the Sun");
  EXPECT_ERROR(GeocentricPlace(Body::Pluto, At(1884, 12, 31, 0)),
               "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series");
  EXPECT_NO_THROW(GeocentricPlace(Body::Pluto, At(2099, 12, 31, 0)));
  EXPECT_ERROR(GeocentricPlace(Body::Mars, JulianDayNumber(1, 1, 1) - 1.0), "The planets' places are worked out for the years 1 to 9999");
  EXPECT_NO_THROW(GeocentricPlace(Body::Mars, JulianDayNumber(1, 1, 1) - 0.5));
}

}  // namespace
}  // namespace velmora
