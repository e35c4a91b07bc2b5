#include "engine/squaring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "error_matchers.h"
#include "engine/spiral_angle.h"
#include "engine/spiral_position.h"

namespace velmora {
namespace {

using namespace std::chrono;

struct Place {
  std::int64_t col = 0;
  std::int64_t row = 0;
};

// Walks the spiral from its centre (left 1, up 1, right 2, down 2, left 3 ...) to place
// the numbers 1 .. last, independently of the engine's formulas.
std::vector<Place> WalkSpiral(std::int64_t last) {
  std::vector<Place> places{{}, {}};
  Place at;
  const Place moves[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (std::int64_t leg = 0; static_cast<std::int64_t>(places.size()) <= last; ++leg) {
    for (std::int64_t step = 0; step < leg / 2 + 1 && static_cast<std::int64_t>(places.size()) <= last; ++step) {
      at.col += moves[leg % 4].col;
      at.row += moves[leg % 4].row;
      places.push_back(at);
    }
  }
  return places;
}

// A cell's angle from its place as a fraction of degrees over its ring k: the left side
// rises from one step below the left line, then the top, the right and the bottom sides.
struct Fraction {
  std::int64_t numerator;
  std::int64_t ring;
};
Fraction AngleFromPlace(Place p) {
  const std::int64_t k = std::max(std::abs(p.col), std::abs(p.row));
  if (k == 0) return {0, 1};
  std::int64_t step;
  if (p.col == -k && p.row > -k) step = -p.row;
  else if (p.row == -k) step = 2 * k + p.col;
  else if (p.col == k) step = 4 * k + p.row;
  else step = 6 * k - p.col;
  return {45 * step, k};
}

// The rows the test computes alone: aspects in whole degrees, the orb in tenths.
std::vector<std::int64_t> MatchingCounts(std::int64_t priceCell, std::int64_t horizon, std::vector<std::int64_t> aspects,
                                         std::int64_t orbTenths) {
  const std::vector<Place> places = WalkSpiral(std::max(priceCell, horizon));
  const Fraction price = AngleFromPlace(places[static_cast<std::size_t>(priceCell)]);
  std::vector<std::int64_t> counts;
  for (std::int64_t d = 1; d <= horizon; ++d) {
    const Fraction angle = AngleFromPlace(places[static_cast<std::size_t>(d)]);
    const std::int64_t scale = 10 * angle.ring * price.ring;  // tenths of a degree over the rings
    const std::int64_t circle = 360 * scale;
    for (std::int64_t aspect : aspects) {
      std::int64_t off = (angle.numerator * price.ring - price.numerator * angle.ring) * 10 - aspect * scale;
      off = ((off % circle) + circle) % circle;
      if (std::min(off, circle - off) <= orbTenths * angle.ring * price.ring) {
        counts.push_back(d);
        break;
      }
    }
  }
  return counts;
}

TEST(Squaring, RowsMatchAnIndependentWalkOfTheSpiral) {
  struct Case {
    std::int64_t priceCell;
    std::int64_t horizon;
    std::vector<std::int64_t> aspects;
    std::int64_t orbTenths;
  };
  const Case cases[] = {
      {100, 2000, {0, 90, 180, 270}, 0},   // 100 stands at 126 degrees
      {100, 2000, {45}, 90},               // orbs that meet a distance exactly count
      {1, 500, {0, 45, 90, 135, 180, 225, 270, 315}, 0},
      {12345, 5000, {120, 240}, 25},
      {2, 3000, {0, 360}, 5},              // 360 is 0 again
      {81, 1000, {315}, 1800},             // an orb of 180 takes every count
  };
  const TradingCalendar everyDay(TradingCalendarKind::EveryDay);
  for (const Case& c : cases) {
    SquaringQuery query;
    query.priceCell = static_cast<std::uint64_t>(c.priceCell);
    query.pivot = sys_days{year{2024} / January / 2};
    query.horizon = c.horizon;
    for (std::int64_t a : c.aspects) query.aspects.push_back(ReadAspect(std::to_string(a)));
    query.orb = ReadOrb(std::to_string(c.orbTenths / 10) + "." + std::to_string(c.orbTenths % 10));
    std::vector<std::int64_t> counts;
    for (const SquaringRow& row : SquaringRows(query, everyDay)) {
      counts.push_back(row.count);
      EXPECT_EQ(row.date, query.pivot + days{row.count});
      EXPECT_EQ(row.angle, CellAngle(static_cast<std::uint64_t>(row.count)));
    }
    EXPECT_EQ(counts, MatchingCounts(c.priceCell, c.horizon, c.aspects, c.orbTenths)) << c.priceCell;
    EXPECT_FALSE(counts.empty()) << c.priceCell;
  }
}

TEST(Squaring, TheNearestAspectIsGivenAndTheFirstListedOnATie) {
  SquaringQuery query;
  query.priceCell = 2;  // angle 0
  query.pivot = sys_days{year{2024} / January / 2};
  query.horizon = 9;
  query.aspects = ReadAspects("90,0,180");
  query.orb = ReadOrb("90");
  const std::vector<SquaringRow> rows = SquaringRows(query, TradingCalendar(TradingCalendarKind::EveryDay));
  std::map<std::int64_t, std::string> aspectOf;
  for (const SquaringRow& row : rows) aspectOf[row.count] = DegreesText(row.aspect);
  EXPECT_EQ(aspectOf[2], "0");    // 0 degrees
  EXPECT_EQ(aspectOf[3], "90");   // 45: 90 and 0 tie, 90 is listed first
  EXPECT_EQ(aspectOf[4], "90");
  EXPECT_EQ(aspectOf[7], "180");  // 225: 180 is 45 away, 90 is 135
  EXPECT_EQ(aspectOf[9], "0");    // 315: 0 is 45 away
}

TEST(Squaring, TradingDaysGiveTheDates) {
  SquaringQuery query;
  query.priceCell = 2;
  query.pivot = sys_days{year{2024} / January / 2};
  query.horizon = 10;
  query.aspects = ReadAspects("0");
  query.orb = ReadOrb("180");
  const std::vector<SquaringRow> rows = SquaringRows(query, TradingCalendar(TradingCalendarKind::UsEquities));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[2].date, sys_days{year{2024} / January / 5});   // 3rd trading day
  EXPECT_EQ(rows[9].date, sys_days{year{2024} / January / 17});  // past Martin Luther King Jr. Day
  EXPECT_EQ(rows[9].ring, 2);
}

// Counted in a body's degrees, a count's date is the day it has moved that far: the Sun
// about a degree a day; Mercury's retrograde loop of April 2024 passes some degrees three
// times, each a row of its own, in time order.
TEST(Squaring, DegreesOfABodyGiveTheDatesOfTheirMoments) {
  SquaringQuery query;
  query.priceCell = 2;
  query.pivot = sys_days{year{2024} / March / 20};  // the equinox: the Sun at 359.9
  query.horizon = 40;
  query.aspects = ReadAspects("0");
  query.orb = ReadOrb("180");  // every count
  const std::vector<SquaringRow> sun = SquaringRowsInDegrees(query, Body::Sun);
  ASSERT_EQ(sun.size(), 40u);
  EXPECT_EQ(sun[0].date, sys_days{year{2024} / March / 21});
  EXPECT_EQ(sun[29].count, 30);
  EXPECT_EQ(sun[29].date, sys_days{year{2024} / April / 19});  // the Sun at 30 on 19 April, 14:00 UT
  query.pivot = sys_days{year{2024} / March / 25};
  query.horizon = 20;
  const std::vector<SquaringRow> mercury = SquaringRowsInDegrees(query, Body::Mercury);
  std::map<std::int64_t, int> passes;
  for (std::size_t i = 0; i < mercury.size(); ++i) {
    ++passes[mercury[i].count];
    if (i > 0) {
      EXPECT_LE(mercury[i - 1].date, mercury[i].date);
    }
  }
  EXPECT_EQ(passes[1], 3);  // out, back in the loop, and out again
  EXPECT_EQ(passes[20], 1);
  query.pivot = sys_days{year{2099} / June / 1};
  EXPECT_ERROR(SquaringRowsInDegrees(query, Body::Pluto),
               "Pluto's place is worked out for the years 1885 to 2099 only, the span of its series");
}

TEST(Squaring, ReadsAspectsOrbsAndHorizonsExactlyOrRefusesThem) {
  EXPECT_EQ(DegreesText(ReadAspect("22.5")), "22.5");
  EXPECT_EQ(DegreesText(ReadAspect("360")), "360");
  EXPECT_EQ(DegreesText(ReadOrb("0.000000001")), "0.000000001");
  EXPECT_EQ(ReadHorizon("100000"), 100000);
  EXPECT_ERROR(ReadAspect("360.5"), "'360.5' is not an aspect: it runs from 0 to 360 degrees, with at most 9 decimals");
  EXPECT_ERROR(ReadAspect("-1"), "'-1' is not an aspect: it runs from 0 to 360 degrees, with at most 9 decimals");
  EXPECT_ERROR(ReadAspects("0,,90"), "'' is not an aspect: it runs from 0 to 360 degrees, with at most 9 decimals");
  EXPECT_ERROR(ReadOrb("180.0000000001"),
               "'180.0000000001' is not an orb: it runs from 0 to 180 degrees, with at most 9 decimals");
  EXPECT_ERROR(ReadOrb("1e1"), "'1e1' is not an orb: it runs from 0 to 180 degrees, with at most 9 decimals");
  for (const char* bad : {"0", "100001", "1.5", "-3", "x"}) {
    EXPECT_ERROR(ReadHorizon(bad), std::string("'") + bad + "' is not a horizon: it runs from 1 to 100000 days");
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The aspect of a count by cross-multiplying in 128 bits, as written out by hand: the angle
// 45 s / r of each cell, the difference less the aspect within the orb, a turn either way.
const ExactDegrees* AspectByHand(const std::vector<ExactDegrees>& aspects, ExactDegrees orb, std::uint64_t price,
                                 std::uint64_t count) {
  const auto stepOf = [](std::uint64_t n) { return n <= 1 ? RingStep{1, 0} : RingStepOf(n); };  // the centre at 0
  const RingStep p = stepOf(price), c = stepOf(count);
  const __int128 scale = __int128{p.ring} * c.ring, billion = 1'000'000'000;
  const __int128 apart = (__int128{45} * c.step * p.ring - __int128{45} * p.step * c.ring) * billion;
  const ExactDegrees* nearest = nullptr;
  __int128 best = 0;
  for (const ExactDegrees& aspect : aspects)
    for (const int turn : {-3, -2, -1, 0, 1, 2, 3}) {
      __int128 off = apart - aspect.billionths * scale - turn * 360 * billion * scale;
      if (off < 0) off = -off;
      if (off <= orb.billionths * scale && (!nearest || off < best)) nearest = &aspect, best = off;
    }
  return nearest;
}

// Prices whose cells' rings put the product of the rings either side of where the counts
// are reckoned in 64 bits or in 128 give the aspects worked by hand, at every count of a
// year and at counts of far rings.
TEST(Squaring, AspectsOfCountsAgreeWithTheHandWorkOnEitherSideOf64Bits) {
  const std::vector<ExactDegrees> aspects = ReadAspects("0,45,90,180,270");
  const ExactDegrees orb = ReadOrb("5");
  for (const std::uint64_t ring : {799'999ull, 800'001ull, 3'999'999ull, 2'000'000'000ull}) {
    const std::uint64_t closes = (2 * ring + 1) * (2 * ring + 1);  // the ring's last cell
    for (const std::uint64_t price : {closes - 1, closes - ring, closes - 3 * ring - 7, closes - 5 * ring})
      for (const std::int64_t count : {1, 2, 9, 10, 25, 90, 144, 180, 360, 365, 1'000'000, 99'999'999})
        ASSERT_EQ(AspectOfCount(aspects, orb, price, count), AspectByHand(aspects, orb, price, static_cast<std::uint64_t>(count)))
            << price << " " << count;
  }
}

}  // namespace
}  // namespace velmora
