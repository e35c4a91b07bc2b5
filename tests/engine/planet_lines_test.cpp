#include "engine/planet_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/trading_calendar.h"
#include "error_matchers.h"

namespace velmora {
namespace {

TEST(PlanetLines, ReadAndWrittenBack) {
  const PlanetLine plain = ReadPlanetLine("planet:Jupiter,helio,0.1");
  EXPECT_EQ(plain.body, Body::Jupiter);
  EXPECT_TRUE(plain.heliocentric);
  EXPECT_EQ(plain.perDegree, "0.1");
  EXPECT_EQ(PlanetLineText(plain), "planet:Jupiter,helio,0.1");
  const PlanetLine offsets = ReadPlanetLine("planet:mars,geo,0.25,0,90,180,270");
  ASSERT_EQ(offsets.offsets.size(), 4u);
  EXPECT_EQ(offsets.offsets[1].billionths, 90'000'000'000);
  EXPECT_EQ(PlanetLineText(offsets), "planet:Mars,geo,0.25,0,90,180,270");
  EXPECT_ERROR(ReadPlanetLine("planet:Mars,0.25"),
               "'planet:Mars,0.25' is not a planetary line: planet:BODY,geo|helio,PRICE_PER_DEGREE[,OFFSET...]");
  EXPECT_ERROR(ReadPlanetLine("planet:Moon,helio,1"), "Moon has no heliocentric place: it does not go round the Sun");
}

TEST(PlanetLines, BarsStandAtTheirMoments) {
  Bar daily;
  daily.day = 10957;  // 2000-01-01
  EXPECT_EQ(BarJulianDay(daily), 2451544.5);
  Bar noon = daily;
  noon.second = 12 * 3600;
  EXPECT_EQ(BarJulianDay(noon), 2451545.0);
}

// Heliocentric Jupiter at 0h UT of 2023-03-01 at a point a degree, on a chart of cents:
// its longitude and every turn of 360 within the range, and each offset alike.
TEST(PlanetLines, PricesAreTheLongitudeTurnedAtThePricePerDegree) {
  const double moment = DayJulianDay(DayOfDateText("2023.0301"));
  const double longitude = HeliocentricPlace(Body::Jupiter, moment).longitude;
  PlanetLine line = ReadPlanetLine("planet:Jupiter,helio,1");
  const ExactRatio perDegree{100, 1};
  const std::vector<PlanetPrice> prices = PlanetPricesAt(line, perDegree, moment, 170000, 250000);
  ASSERT_EQ(prices.size(), 2u);  // turns 5 and 6 (1817.92, 2177.92; 2537.92 is past)
  for (std::size_t i = 0; i < prices.size(); ++i) {
    EXPECT_EQ(prices[i].turn, static_cast<std::int64_t>(5 + i));
    EXPECT_NEAR(static_cast<double>(prices[i].grains), (longitude + 360.0 * (5 + static_cast<double>(i))) * 100, 1e-6);
  }
  EXPECT_EQ(PlanetPriceName(line, prices[0]), "0° + 360×5");
  line = ReadPlanetLine("planet:Jupiter,helio,1,0,90,180,270");
  const std::vector<PlanetPrice> four = PlanetPricesAt(line, perDegree, moment, 180000, 216000);
  ASSERT_EQ(four.size(), 4u);  // a turn from 1817.92: +0, +90, +180, +270
  for (std::size_t i = 1; i < four.size(); ++i) EXPECT_NEAR(static_cast<double>(four[i].grains - four[i - 1].grains), 9000, 1e-6);
  EXPECT_ERROR(PlanetPricesAt(ReadPlanetLine("planet:Jupiter,helio,0.0001"), {1, 100}, moment, 0, 1e12),
               "At 0.0001 a degree the prices hold more than 1000 of Jupiter's lines: a larger price a degree gives fewer");
}

// Two bodies: the midpoint of their longitudes along the shorter arc, or the first less the
// second; the pair's motion is theirs combined alike.
TEST(PlanetLines, PairsGiveTheMidpointOrTheDifference) {
  const PlanetLine midpoint = ReadPlanetLine("planet:Sun+Moon,geo,1");
  EXPECT_EQ(midpoint.pair, PlanetLine::Pair::Midpoint);
  EXPECT_EQ(PlanetLineText(midpoint), "planet:Sun+Moon,geo,1");
  EXPECT_EQ(PlanetLineText(ReadPlanetLine("planet:mars-jupiter,helio,0.5")), "planet:Mars-Jupiter,helio,0.5");
  EXPECT_ERROR(ReadPlanetLine("planet:Mars-Mars,geo,1"),
               "'planet:Mars-Mars,geo,1' is not a planetary line: planet:BODY,geo|helio,PRICE_PER_DEGREE[,OFFSET...]");
  EXPECT_ERROR(ReadPlanetLine("planet:Mars+Moon,helio,1"), "Moon has no heliocentric place: it does not go round the Sun");
  struct Row {
    double a, b, speedA, speedB;  // the two bodies' longitudes and speeds
    double midpoint, difference;  // the pair's
  };
  const Row rows[] = {
      // a     b      sA    sB     midpoint difference
      {10, 50, 1, 13, 30, 320},
      {350, 30, 1, 13, 10, 320},  // across 0: the shorter arc
      {200, 20, -0.5, 0.5, 110, 180},
  };
  const PlanetLine difference = ReadPlanetLine("planet:Sun-Moon,geo,1");
  for (const Row& row : rows) {
    const LongitudeMotion mid = PlanetLineMotion(midpoint, {{row.a, row.speedA}, {row.b, row.speedB}});
    const LongitudeMotion apart = PlanetLineMotion(difference, {{row.a, row.speedA}, {row.b, row.speedB}});
    EXPECT_NEAR(mid.longitude, row.midpoint, 1e-9) << row.a;
    EXPECT_NEAR(apart.longitude, row.difference, 1e-9) << row.a;
    EXPECT_NEAR(mid.speed, (row.speedA + row.speedB) / 2, 1e-12);
    EXPECT_NEAR(apart.speed, row.speedA - row.speedB, 1e-12);
  }
  // At an instant, the Sun less the Moon as their places give them.
  const double moment = DayJulianDay(DayOfDateText("2024.0111"));
  const double sun = GeocentricPlace(Body::Sun, moment).longitude, moon = GeocentricPlace(Body::Moon, moment).longitude;
  const std::vector<PlanetPrice> prices = PlanetPricesAt(difference, {100, 1}, moment, 0, 36000);
  ASSERT_EQ(prices.size(), 1u);
  EXPECT_NEAR(static_cast<double>(prices[0].degrees), std::fmod(sun - moon + 360, 360), 1e-9);
  EXPECT_TRUE(prices[0].retrograde);  // the Moon outruns the Sun
}

// Mars turned retrograde on 30 October 2022 and direct on 12 January 2023.
TEST(PlanetLines, RetrogradeStretchesAreMarked) {
  const PlanetLine mars = ReadPlanetLine("planet:Mars,geo,1");
  const auto retrograde = [&](const char* day) {
    return PlanetPricesAt(mars, {100, 1}, DayJulianDay(DayOfDateText(day)), 0, 100000).front().retrograde;
  };
  EXPECT_FALSE(retrograde("2022.1020"));
  EXPECT_TRUE(retrograde("2022.1201"));
  EXPECT_FALSE(retrograde("2023.0201"));
}

}  // namespace
}  // namespace velmora
