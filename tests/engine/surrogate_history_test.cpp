/*
 * Tests the seeded random draws and the shuffled price histories built from them. Walk turns a
 * list of closes into a market, MakeSurrogate rebuilds one from that market's bar-to-bar ratios in
 * blocks of a given length, and the tests compare the two bar by bar. Seeds and streams are fixed,
 * so each run sees the same draws. The last tests cover prices too large to hold and sources
 * refused beforehand.
 */
#include "engine/surrogate_history.h"

#include <gtest/gtest.h>

#include <set>

#include "error_matchers.h"

namespace velmora {
namespace {

// Daily bars from 2024-01-01 whose open is the close before, in cents.
PriceHistory Walk(const std::vector<std::int64_t>& closes) {
  PriceHistory history;
  history.decimals = 2;
  // Needs at least one close: front() of an empty vector is undefined. The first bar opens at its
  // own close.
  std::int64_t previous = closes.front();
  for (std::size_t i = 0; i < closes.size(); ++i) {
    Bar bar;
    bar.day = 19723 + static_cast<std::int32_t>(i);
    const std::int64_t close = closes[i];
    bar.price[Bar::kOpen] = previous;
    // The unequal margins, 7 above and 3 below, keep high and low apart from open and close, so a
    // mixed-up column shows.
    bar.price[Bar::kHigh] = std::max(previous, close) + 7;
    bar.price[Bar::kLow] = std::min(previous, close) - 3;
    bar.price[Bar::kClose] = close;
    history.bars.push_back(bar);
    previous = close;
  }
  return history;
}

TEST(RandomStream, IsFixedBySeedAndStreamAlone) {
  RandomStream a(1, 7), b(1, 7), other(1, 8), reseeded(2, 7);
  std::set<std::uint64_t> seen;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t next = a.Next();
    EXPECT_EQ(next, b.Next());
    EXPECT_NE(next, other.Next());
    EXPECT_NE(next, reseeded.Next());
    seen.insert(next);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(RandomStream, DrawsEveryValueBelowItsBoundEvenly) {
  RandomStream random(1, 0);
  std::vector<int> counts(6);
  for (int i = 0; i < 60'000; ++i) ++counts.at(random.Below(6));
  // A fair count has a standard deviation of about 91, so 400 leaves over four of them; at() above
  // throws on a draw of 6 or more.
  for (const int count : counts) EXPECT_NEAR(count, 10'000, 400);
}

TEST(Surrogate, OneBlockOfEveryChangeIsTheMarketItself) {
  const PriceHistory market = Walk({1000, 1010, 990, 1005, 1020, 1001});
  RandomStream random(1, 0);
  PriceHistory surrogate;
  // Six bars have five changes, so a block of 5 takes them all in their order.
  ASSERT_TRUE(MakeSurrogate(market, 5, random, surrogate));
  ASSERT_EQ(surrogate.bars.size(), market.bars.size());
  for (std::size_t i = 0; i < market.bars.size(); ++i)
    for (int column = 0; column < 4; ++column) EXPECT_EQ(surrogate.bars[i].price[column], market.bars[i].price[column]);
}

TEST(Surrogate, StartsAtTheFirstBarOnTheMarketsDatesWithBarsThatHoldTogether) {
  std::vector<std::int64_t> closes;
  RandomStream walk(99, 0);
  std::int64_t close = 100'000;
  for (int i = 0; i < 500; ++i) closes.push_back(close += static_cast<std::int64_t>(walk.Below(2001)) - 1000);
  const PriceHistory market = Walk(closes);
  RandomStream random(1, 3);
  PriceHistory surrogate;
  ASSERT_TRUE(MakeSurrogate(market, 20, random, surrogate));
  EXPECT_EQ(surrogate.bars.front().Close(), market.bars.front().Close());
  bool differs = false;
  for (std::size_t t = 1; t < market.bars.size(); ++t) {
    const Bar& bar = surrogate.bars[t];
    EXPECT_EQ(bar.day, market.bars[t].day);
    EXPECT_GE(bar.High(), std::max(bar.Open(), bar.Close()));
    EXPECT_LE(bar.Low(), std::min(bar.Open(), bar.Close()));
    // Every open here is the close before, as in the market: ratios of 1 stay 1.
    EXPECT_EQ(bar.Open(), surrogate.bars[t - 1].Close());
    // A plain copy of the market would meet all the checks above, so at least one close must
    // differ.
    differs = differs || bar.Close() != market.bars[t].Close();
  }
  EXPECT_TRUE(differs);
}

TEST(Surrogate, RoundsEachPriceToTheNearestGrain) {
  // The change 1000 -> 1001 (a ratio of 1.001) drawn first puts the close 1500 at 1501.5,
  // which rounds up to 1502; the change 1500 -> 1000 drawn first gives 1000 exactly.
  const PriceHistory market = Walk({1500, 1000, 1001});
  std::set<std::int64_t> firstCloses;
  for (std::uint64_t stream = 0; stream < 20; ++stream) {
    RandomStream random(1, stream);
    PriceHistory surrogate;
    ASSERT_TRUE(MakeSurrogate(market, 1, random, surrogate));
    // Twenty streams give both changes the chance to be drawn first; the set then proves that no
    // third close occurs.
    firstCloses.insert(surrogate.bars[1].Close());
  }
  EXPECT_EQ(firstCloses, (std::set<std::int64_t>{1000, 1502}));
}

TEST(Surrogate, PricesPast18DigitsAreSaidNotWrapped) {
  // Every change is a million times the close before: the third passes 18 digits.
  const PriceHistory market = Walk({1, 1'000'000, 1'000'000'000'000, 1'000'000'000'000'000'000});
  RandomStream random(1, 0);
  PriceHistory surrogate;
  // 10^18 has 19 digits yet still fits a signed 64-bit integer, so the refusal comes before any
  // overflow.
  EXPECT_FALSE(MakeSurrogate(market, 1, random, surrogate));
}

TEST(Surrogate, Refusals) {
  EXPECT_ERROR(CheckSurrogateSource(Walk({100, 101})), "The price history has 2 bars: shuffling it needs at least 3");
  EXPECT_ERROR(CheckSurrogateSource(Walk({100, 0, 101})),
               "The bar of 2024.0102 closes at 0 or below: its changes cannot be taken as ratios to shuffle");
  // A close is the divisor of the change after it; the last has none after it, so 0 is accepted
  // there.
  EXPECT_NO_THROW(CheckSurrogateSource(Walk({100, 101, 0})));
}

}  // namespace
}  // namespace velmora
