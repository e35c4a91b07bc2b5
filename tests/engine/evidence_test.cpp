#include "engine/evidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/surrogate_history.h"
#include "error_matchers.h"

namespace velmora {
namespace {

constexpr std::int32_t k20240219 = 19772;

// Bars in cents, each at one price, on the given days after 2024-02-19.
PriceHistory Flat(const std::vector<std::pair<std::int32_t, std::int64_t>>& dayPrices) {
  PriceHistory history;
  history.decimals = 2;
  for (const auto& [day, cents] : dayPrices) {
    Bar bar;
    bar.day = k20240219 + day;
    for (std::int64_t& price : bar.price) price = cents;
    history.bars.push_back(bar);
  }
  return history;
}

// Four pivots worked by hand: the low 100 of 2024-02-19 (bar 0), the high 121 thirty days
// on (bar 10), the low 110.25 on day 91 (bar 20), the high 125 on day 200 (bar 30); the
// bars between them at 105.
struct HandWorked {
  PriceHistory history;
  std::vector<Pivot> pivots;
  HandWorked() {
    std::vector<std::pair<std::int32_t, std::int64_t>> bars;
    const std::int32_t days[] = {0, 30, 91, 200};
    const std::int64_t prices[] = {10000, 12100, 11025, 12500};
    for (int p = 0; p < 4; ++p) {
      bars.push_back({days[p], prices[p]});
      pivots.push_back({static_cast<std::size_t>(10 * p), p % 2 == 1, true, prices[p]});
      for (int i = 1; p < 3 && i < 10; ++i) bars.push_back({days[p] + i, 10500});
    }
    history = Flat(bars);
  }
  RelationTally Tally(EvidenceSettings settings, Relation relation) const {
    settings.relations = {relation};
    if (relation == Relation::Angles && !settings.unit) settings.unit = PriceUnit{{100, 1}};  // a point a bar
    return TallyPivots(pivots, EvidenceContext(history, settings), {}, false).relations.front();
  }
};

void ExpectTally(const RelationTally& tally, std::int64_t pairs, std::int64_t hits) {
  EXPECT_EQ(tally.pairs, pairs);
  EXPECT_EQ(tally.hits, hits);
}

TEST(EvidenceRelations, PricesOnTheSquare) {
  // Roots 10, 11, 10.5 and 11.18: 0-1 180, 0-2 90, 1-2 270 degrees; 125's pairs stand
  // 32.46 degrees from an angle.
  const HandWorked hand;
  ExpectTally(hand.Tally({}, Relation::Price), 6, 3);
  EvidenceSettings wide;
  wide.orb = ReadOrb("33");
  ExpectTally(hand.Tally(wide, Relation::Price), 6, 6);
  // On a map of 2 a cell from 0 the numbers are (P - 0) / 2 + 1: 51 and 61.5 are not
  // 180 degrees apart.
  EvidenceSettings mapped;
  mapped.map.emplace("0", "2");
  EXPECT_NE(hand.Tally(mapped, Relation::Price).hits, 3);
}

TEST(EvidenceRelations, TimeSquaringPrice) {
  // Cells 100 (126 degrees), 121 (315), 110 (216); counts 30 (30), 91 (45), 200 (154.29),
  // 61 (90), 170 (321.43), 109 (207): apart 264, 279, 28.29, 135, 6.43, 351. Within 8
  // degrees: 264 and 6.43.
  const HandWorked hand;
  EvidenceSettings settings;
  settings.orb = ReadOrb("8");
  ExpectTally(hand.Tally(settings, Relation::Squaring), 6, 2);
  settings.orb = ReadOrb("9");
  ExpectTally(hand.Tally(settings, Relation::Squaring), 6, 4);
}

TEST(EvidenceRelations, TimeCountsInDaysOrBars) {
  // Calendar days 30, 91, 200, 61, 170, 109: 30, 91 (90 + 1) and 61 (60 + 1) hit.
  const HandWorked hand;
  ExpectTally(hand.Tally({}, Relation::Counts), 6, 3);
  EvidenceSettings exact;
  exact.tolerance = 0;
  ExpectTally(hand.Tally(exact, Relation::Counts), 6, 1);
  // Bars 10, 20, 30, 10, 20, 10: only the 30 bars from the first to the last.
  EvidenceSettings bars;
  bars.countUnit = ReadCountUnit("bars");
  ExpectTally(hand.Tally(bars, Relation::Counts), 6, 1);
  // Weekdays: 2024-02-19 is a Monday; 30 days on is 22 weekdays.
  EvidenceSettings weekdays;
  weekdays.countUnit = ReadCountUnit("weekdays");
  weekdays.counts = {22};
  weekdays.tolerance = 0;
  ExpectTally(hand.Tally(weekdays, Relation::Counts), 6, 1);
}

TEST(EvidenceRelations, AngleLinesFromTheEarlierPivot) {
  // At a point a bar: the high 121 falling 1x1 stands at 111 ten bars on, 0.75 from 110.25.
  const HandWorked hand;
  ExpectTally(hand.Tally({}, Relation::Angles), 6, 1);
  // The fan adds the 2x1 from 100 (120 at bar 10, 1 from 121) and the 1x2 (110 at bar 20).
  EvidenceSettings fan;
  fan.fan = true;
  ExpectTally(hand.Tally(fan, Relation::Angles), 6, 3);
  EvidenceSettings narrow = fan;
  narrow.lineOrbBillionths = ReadPriceUnits("0.5");
  ExpectTally(hand.Tally(narrow, Relation::Angles), 6, 1);  // the 1x2's 0.25
}

TEST(EvidenceRelations, PlanetsOnePivotAtATime) {
  // The Sun enters Pisces 2024-02-19 about 04:13 UT, Aries 03-20 03:06, Gemini 05-20
  // 07:59; 2024-09-06 is two weeks from either ingress.
  const HandWorked hand;
  EvidenceSettings sun;
  sun.bodies = {Body::Sun};
  ExpectTally(hand.Tally(sun, Relation::Planets), 4, 3);
  sun.tolerance = 0;
  ExpectTally(hand.Tally(sun, Relation::Planets), 4, 0);
  // A price line at 1 point a degree: the Sun stands near 164 degrees on 2024-09-06, so a
  // high of 164 there is within 5 degrees of it (125 is not).
  HandWorked moved;
  moved.history.bars.back().price[Bar::kHigh] = 16400;
  moved.pivots.back().grains = 16400;
  sun.perDegree = ExactRatio{100, 1};
  ExpectTally(moved.Tally(sun, Relation::Planets), 4, 1);
}

// Closes at the given prices joined by straight runs of bars, one price a bar.
PriceHistory Zigzag(const std::vector<std::int64_t>& turns, const std::vector<int>& lengths) {
  std::vector<std::pair<std::int32_t, std::int64_t>> bars;
  std::int32_t day = 0;
  for (std::size_t t = 0; t + 1 < turns.size(); ++t) {
    const int length = lengths[t % lengths.size()];
    for (int i = 0; i < length; ++i) bars.push_back({day++, turns[t] + (turns[t + 1] - turns[t]) * i / length});
  }
  bars.push_back({day, turns.back()});
  return Flat(bars);
}

EvidenceRequest PriceOnly(int surrogates) {
  EvidenceRequest request;
  request.settings.rule = ReadPivotRule("bars:3,3");
  request.settings.relations = {Relation::Price};
  request.surrogates = surrogates;
  return request;
}

TEST(Evidence, AMarketBuiltOnNinetyDegreeStepsStandsOut) {
  // Lows at roots 30 and 30.5 (900, 930.25), highs at 31 and 31.5 (961, 992.25): every
  // pair of pivots stands a multiple of 90 degrees apart.
  const std::int64_t lows[] = {90000, 93025}, highs[] = {96100, 99225};
  std::vector<std::int64_t> turns;
  for (int i = 0; i < 60; ++i) turns.push_back(i % 2 == 0 ? lows[(i / 2) % 2] : highs[(i / 2 + i / 6) % 2]);
  const PriceHistory market = Zigzag(turns, {9, 12, 7, 10, 13, 8});
  const EvidenceResult result = RunEvidence(market, PriceOnly(200));
  const RelationResult& price = result.relations.front();
  EXPECT_EQ(price.observed.hits, price.observed.pairs);
  EXPECT_LT(price.p, 0.01);
  EXPECT_LT(price.expected, 0.5);
  // The rose holds every pair at 0, 90, 180 or 270 degrees.
  std::int64_t onSteps = 0;
  for (const int bin : {0, 9, 18, 27}) onSteps += result.rose[bin];
  EXPECT_EQ(onSteps, price.observed.pairs);
}

// A random walk of 1000 daily bars from 1000.00, each close within 1% of the one before,
// drawn from the stream.
PriceHistory RandomWalk(std::uint64_t seed) {
  RandomStream random(seed, 1'000'000);
  std::vector<std::pair<std::int32_t, std::int64_t>> bars;
  std::int64_t cents = 100'000;
  for (std::int32_t day = 0; day < 1000; ++day) {
    bars.push_back({day, cents});
    cents += cents * (static_cast<std::int64_t>(random.Below(2001)) - 1000) / 100'000;
  }
  return Flat(bars);
}

TEST(Evidence, RandomWalksGivePValuesAsChanceWould) {
  int below = 0;
  for (std::uint64_t seed = 1; seed <= 100; ++seed)
    below += RunEvidence(RandomWalk(seed), PriceOnly(200)).relations.front().p < 0.05;
  EXPECT_GE(below, 1);
  EXPECT_LE(below, 12);
}

TEST(Evidence, TheSameBytesOnOneThreadAndOnEight) {
  EvidenceRequest request;
  request.settings.rule = ReadPivotRule("bars:3,3");
  request.settings.relations = {Relation::Price, Relation::Squaring, Relation::Counts, Relation::Angles};
  request.settings.unit = PriceUnit{{50, 1}};
  request.candidates = SuggestedUnits(RandomWalk(7));
  request.surrogates = 300;
  request.threads = 1;
  const std::string once = EvidenceTableText(RunEvidence(RandomWalk(7), request));
  request.threads = 8;
  EXPECT_EQ(EvidenceTableText(RunEvidence(RandomWalk(7), request)), once);
  request.seed = 2;
  EXPECT_NE(EvidenceTableText(RunEvidence(RandomWalk(7), request)), once);
}

TEST(Evidence, TheBestUnitIsWeighedAgainstEachSurrogatesBest) {
  EvidenceRequest request = PriceOnly(200);
  request.settings.relations = {};
  request.candidates = SuggestedUnits(RandomWalk(3));
  const EvidenceResult result = RunEvidence(RandomWalk(3), request);
  ASSERT_EQ(result.units.size(), request.candidates.size() + 1);
  const RelationResult& best = result.units.back();
  const std::string unit = best.name.substr(best.name.find(':') + 1);
  const auto chosen = std::ranges::find(result.units, "angles:" + unit, &RelationResult::name);
  ASSERT_NE(chosen, result.units.end());
  EXPECT_EQ(best.observed.hits, chosen->observed.hits);
  for (const RelationResult& row : result.units) EXPECT_LE(row.rate, best.rate);
  // Having chosen the best, chance's best is the bar to pass: never a smaller p.
  EXPECT_GE(best.p, chosen->p);
  EXPECT_GE(best.expected, chosen->expected);
}

TEST(Evidence, SuggestedUnitsSpanThreeDecadesAboutTheMeanChange) {
  // A mean change of 0.50 a bar: 0.01 .. 5.
  const PriceHistory market = Flat({{0, 10000}, {1, 10050}, {2, 10000}});
  std::vector<std::string> texts;
  for (const PriceUnit& unit : SuggestedUnits(market)) texts.push_back(PriceUnitText(market, unit));
  EXPECT_EQ(texts, (std::vector<std::string>{"0.01", "0.02", "0.025", "0.05", "0.10", "0.20", "0.25", "0.50", "1.00",
                                             "2.00", "2.50", "5.00"}));
}

TEST(Evidence, HolmAdjustsEachPValueByTheTestsNotSmaller) {
  const std::vector<double> adjusted = HolmAdjusted({0.01, 0.04, 0.03});
  ASSERT_EQ(adjusted.size(), 3u);
  EXPECT_DOUBLE_EQ(adjusted[0], 0.03);
  EXPECT_DOUBLE_EQ(adjusted[1], 0.06);
  EXPECT_DOUBLE_EQ(adjusted[2], 0.06);
  EXPECT_EQ(HolmAdjusted({0.5, 0.9}), (std::vector<double>{1.0, 1.0}));
}

TEST(Evidence, Refusals) {
  EXPECT_ERROR(ReadRelations("price,stars"),
               "'stars' is not a relation to test, or is named twice: price, squaring, counts, planets or angles");
  EXPECT_ERROR(ReadRelations("price,price"),
               "'price' is not a relation to test, or is named twice: price, squaring, counts, planets or angles");
  EXPECT_ERROR(ReadSurrogates("0"), "'0' is not a number of surrogates: it runs from 1 to 100000");
  EXPECT_ERROR(ReadTolerance("-1"), "'-1' is not a tolerance: it runs from 0 to 1000 days");
  EXPECT_ERROR(RunEvidence(Flat({{0, 100}, {1, 200}, {2, 100}, {3, 200}}), PriceOnly(10)),
               "The rule bars:3,3 finds 0 pivots in the price history: the test needs at least 3");
  EvidenceRequest angles = PriceOnly(10);
  angles.settings.relations = {Relation::Angles};
  EXPECT_ERROR(RunEvidence(RandomWalk(1), angles), "The angles relation needs a price unit");
}

}  // namespace
}  // namespace velmora
