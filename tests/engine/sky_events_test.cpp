#include "engine/sky_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <chrono>
#include <stop_token>
#include <thread>
#include <map>

#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "error_matchers.h"

namespace velmora {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

// The Julian Day of a date and a time of day in hours, UT.
double At(int year, int month, int day, double hours) { return JulianDayNumber(year, month, day) - 0.5 + hours / 24; }

// Mercury's seven stations of 2024 as almanacs publish them (direct on 2 January, 03:08),
// each found once, in turn D, R, D ...
TEST(SkyEvents, MercurysStationsOf2024) {
  const double published[] = {At(2024, 1, 2, 3 + 8 / 60.0),    At(2024, 4, 1, 22 + 14 / 60.0),  At(2024, 4, 25, 12 + 54 / 60.0),
                              At(2024, 8, 5, 4 + 55 / 60.0),   At(2024, 8, 28, 21 + 13 / 60.0),
                              At(2024, 11, 26, 2 + 41 / 60.0), At(2024, 12, 15, 20 + 56 / 60.0)};
  const std::vector<SkyEvent> events = AspectsAndStations(At(2024, 1, 1, 0), At(2025, 1, 1, 0), {Body::Mercury}, {0}, false);
  ASSERT_EQ(events.size(), std::size(published));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_NEAR(events[i].julianDay, published[i], 2 * kMinute) << i;
    EXPECT_FALSE(events[i].other);
    EXPECT_EQ(events[i].turnsRetrograde, i % 2 == 1) << i;
  }
}

// The great conjunction of 2020 December 21, 18:20 UT, and the new moons of January to
// March 2024 (11 January 11:57, 9 February 22:59, 10 March 09:00 UT) with the quarters
// and the full moons between them (25 January, 24 February).
TEST(SkyEvents, PublishedConjunctionsAndNewMoons) {
  const std::vector<SkyEvent> great =
      AspectsAndStations(At(2020, 12, 1, 0), At(2021, 1, 1, 0), {Body::Jupiter, Body::Saturn}, {0}, false);
  ASSERT_EQ(great.size(), 1u);
  EXPECT_NEAR(great[0].julianDay, At(2020, 12, 21, 18 + 20 / 60.0), 2 * kMinute);
  EXPECT_EQ(great[0].aspect, 0);

  const std::vector<SkyEvent> lunations =
      AspectsAndStations(At(2024, 1, 1, 0), At(2024, 3, 15, 0), {Body::Sun, Body::Moon}, {0, 90, 180}, false);
  std::vector<double> newMoons;
  std::map<double, int> byAspect;
  for (const SkyEvent& event : lunations) {
    ++byAspect[event.aspect];
    if (event.aspect == 0) newMoons.push_back(event.julianDay);
  }
  ASSERT_EQ(newMoons.size(), 3u);
  EXPECT_NEAR(newMoons[0], At(2024, 1, 11, 11 + 57 / 60.0), 2 * kMinute);
  EXPECT_NEAR(newMoons[1], At(2024, 2, 9, 22 + 59 / 60.0), 2 * kMinute);
  EXPECT_NEAR(newMoons[2], At(2024, 3, 10, 9.0), 2 * kMinute);
  EXPECT_EQ(byAspect[90], 5);  // 4 and 18 January, 2 and 16 February, 3 March
  EXPECT_EQ(byAspect[180], 2);
  for (std::size_t i = 1; i < lunations.size(); ++i) EXPECT_LE(lunations[i - 1].julianDay, lunations[i].julianDay);
  EXPECT_ERROR(AspectsAndStations(At(1900, 1, 1, 0), At(2101, 1, 1, 0), {Body::Sun, Body::Moon}, {0}, false),
               "The span is longer than 200 years: a longer search would take minutes; ask for a shorter one");
}

// The Sun's ingresses into the cardinal signs of 2024 (the equinoxes and solstices: 20
// March 03:06, 20 June 20:51, 22 September 12:44, 21 December 09:20 UT), and Mercury
// retrograde passing back into Leo at 150 degrees, on 15 August about 00:15 UT (8:15 pm
// EDT on the 14th).
TEST(SkyEvents, IngressesIntoEachSignEitherWay) {
  std::vector<double> cardinal;
  for (const SkyEvent& ingress : Ingresses(At(2024, 1, 1, 0), At(2025, 1, 1, 0), {Body::Sun}))
    if (*ingress.sign % 3 == 0) cardinal.push_back(ingress.julianDay);
  const double published[] = {At(2024, 3, 20, 3 + 6 / 60.0), At(2024, 6, 20, 20 + 51 / 60.0),
                              At(2024, 9, 22, 12 + 44 / 60.0), At(2024, 12, 21, 9 + 20 / 60.0)};
  ASSERT_EQ(cardinal.size(), std::size(published));
  for (std::size_t i = 0; i < cardinal.size(); ++i) EXPECT_NEAR(cardinal[i], published[i], 2 * kMinute) << i;
  const std::vector<SkyEvent> mercury = Ingresses(At(2024, 8, 10, 0), At(2024, 8, 20, 0), {Body::Mercury});
  ASSERT_EQ(mercury.size(), 1u);
  EXPECT_EQ(mercury[0].sign, 4);
  EXPECT_NEAR(mercury[0].julianDay, At(2024, 8, 15, 0.25), 15 * kMinute);
  EXPECT_NEAR(GeocentricLongitude(Body::Mercury, mercury[0].julianDay), 150, 1e-3);
}

// The slow bodies' stations of 2000-2010 stand where their own speed changes sign (the
// speed `planets` reads), to the minute, and at the same minute whatever the span asked:
// a track's samples, days apart, set them up to two hours off and moved them with FROM.
TEST(SkyEvents, SlowBodiesStationWhereTheirOwnSpeedChangesSign) {
  const std::vector<Body> slow{Body::Jupiter, Body::Saturn, Body::Uranus, Body::Neptune, Body::Pluto};
  const auto stations = [&](double from) {
    std::vector<SkyEvent> found;
    for (const SkyEvent& event : AspectsAndStations(from, At(2010, 1, 1, 0), slow, {}, false))
      if (!event.other && event.julianDay >= At(2001, 1, 1, 0)) found.push_back(event);
    return found;
  };
  const std::vector<SkyEvent> reference = stations(At(2000, 1, 1, 0));
  ASSERT_GT(reference.size(), 40u);
  for (const SkyEvent& station : reference) {
    const double before = GeocentricPlace(station.body, station.julianDay - kMinute).speed;
    const double after = GeocentricPlace(station.body, station.julianDay + kMinute).speed;
    EXPECT_NE(before < 0, after < 0) << BodyName(station.body) << " " << SkyEventRow(station);
    EXPECT_EQ(after < 0, station.turnsRetrograde) << SkyEventRow(station);
  }
  for (const double from : {At(2000, 6, 15, 0), At(2000, 11, 3, 7), At(2001, 1, 1, 0)}) {
    const std::vector<SkyEvent> again = stations(from);
    ASSERT_EQ(again.size(), reference.size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(SkyEventRow(again[i]), SkyEventRow(reference[i]));
  }
  // Neptune's of May 2001, at 01:11 UT (an almanac gives 01:13).
  EXPECT_TRUE(std::ranges::any_of(reference, [](const SkyEvent& e) {
    return SkyEventRow(e) == "2001.0511\t01:11\tNeptune\t-\tR";
  }));
}

// A search that would give millions of rows is refused before it starts, and a stop ends
// a long one within moments with what it found.
TEST(SkyEvents, ASearchIsBoundedAndStops) {
  std::vector<double> many;
  for (int i = 0; i < 1800; ++i) many.push_back(i * 0.1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(AspectsAndStations(At(1900, 1, 1, 0), At(2099, 12, 31, 0), {Body::Sun, Body::Moon}, many, false), Error);
  try {
    AspectsAndStations(At(1900, 1, 1, 0), At(2099, 12, 31, 0), {Body::Sun, Body::Moon}, many, false);
  } catch (const Error& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("The search would give about ")) << error.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));  // before any sampling
  // 900 aspects of the Sun and the Moon over 5 years, whole and then stopped a twentieth of
  // the way in: the stopped one ends well before the whole one took, with fewer rows.
  const std::vector<double> some(many.begin(), many.begin() + 900);
  const auto whole = [&](std::stop_token stop) {
    return AspectsAndStations(At(2000, 1, 1, 0), At(2005, 1, 1, 0), {Body::Sun, Body::Moon}, some, false, stop);
  };
  const auto began = std::chrono::steady_clock::now();
  const std::size_t all = whole({}).size();
  const auto took = std::chrono::steady_clock::now() - began;
  std::stop_source stopping;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(took / 20);
    stopping.request_stop();
  });
  const auto stoppedAt = std::chrono::steady_clock::now();
  const std::size_t part = whole(stopping.get_token()).size();
  EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, took * 3 / 4);
  EXPECT_LT(part, all);
}

// A slow body's degrees from a pivot are passed where the body itself passes them.
TEST(SkyEvents, SlowBodiesDegreesAreWhereTheBodyStands) {
  const double pivot = At(2001, 1, 1, 0);
  const double start = GeocentricLongitude(Body::Neptune, pivot);
  for (const DegreesMoved& moment : MomentsOfDegreesMoved(Body::Neptune, pivot, 0.25, 4, false)) {
    const double target = start + moment.moved;
    const double before = std::remainder(GeocentricLongitude(Body::Neptune, moment.julianDay - kMinute) - target, 360.0);
    const double after = std::remainder(GeocentricLongitude(Body::Neptune, moment.julianDay + kMinute) - target, 360.0);
    EXPECT_NE(before < 0, after < 0) << moment.moved;
  }
}

// The Sun moves a degree a day, never back; Mercury through its retrograde loop of April
// 2024 passes some of its degrees three times.
TEST(SkyEvents, DegreesMovedFromAPivot) {
  const double pivot = At(2024, 3, 20, 0);
  const std::vector<DegreesMoved> sun = MomentsOfDegreesMoved(Body::Sun, pivot, 90, 4, false);
  ASSERT_EQ(sun.size(), 4u);
  const double start = GeocentricLongitude(Body::Sun, pivot);
  for (std::size_t k = 0; k < sun.size(); ++k) {
    EXPECT_EQ(sun[k].moved, 90.0 * static_cast<double>(k + 1));
    EXPECT_NEAR(std::remainder(GeocentricLongitude(Body::Sun, sun[k].julianDay) - start - sun[k].moved, 360.0), 0, 1.0 / 3600);
  }
  EXPECT_NEAR(sun[0].julianDay - pivot, 92.7, 0.5);

  const std::vector<DegreesMoved> mercury = MomentsOfDegreesMoved(Body::Mercury, At(2024, 3, 1, 0), 1, 40, false);
  std::map<double, int> passes;
  for (const DegreesMoved& moment : mercury) ++passes[moment.moved];
  int thrice = 0;
  for (const auto& [moved, count] : passes) thrice += count == 3;
  EXPECT_GT(thrice, 5);
  EXPECT_EQ(passes.size(), 40u);
  EXPECT_ERROR(MomentsOfDegreesMoved(Body::Pluto, At(2099, 1, 1, 0), 10, 3, false),
               "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series");
}

}  // namespace
}  // namespace velmora
