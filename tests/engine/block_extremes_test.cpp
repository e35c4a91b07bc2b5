/*
 * Compares the lowest low and highest high that BlockExtremes finds for a range with those of a
 * plain loop over the same items. The ranges are half-open, first to end, and are first picked by
 * hand around the block size, then drawn at random.
 */
#include "engine/block_extremes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora {
namespace {

TEST(BlockExtremes, AgreeWithEveryItemReadOneByOne) {
  // Lows and highs of a walk, some items with none (as a pivot high has no low).
  std::mt19937 random(11);
  std::vector<std::int64_t> lows(1000), highs(1000);
  std::int64_t price = 0;
  for (std::size_t i = 0; i < lows.size(); ++i) {
    // The cast comes before the subtraction because random() is unsigned: 3 - 10 would wrap
    // instead of giving -7.
    price += static_cast<std::int64_t>(random() % 21) - 10;
    // The missing low is INT64_MAX and the missing high INT64_MIN, so neither can win a minimum or
    // maximum over a real price.
    lows[i] = i % 7 == 3 ? INT64_MAX : price - static_cast<std::int64_t>(random() % 5);
    highs[i] = i % 5 == 1 ? INT64_MIN : price + static_cast<std::int64_t>(random() % 5);
  }
  const auto lowOf = [&](std::size_t i) { return lows[i]; };
  const auto highOf = [&](std::size_t i) { return highs[i]; };
  const BlockExtremes blocks(lows.size(), lowOf, highOf);
  const std::size_t k = BlockExtremes::kBlock;
  // Empty, inside one block, on block edges, across one edge and across many blocks.
  const std::vector<std::pair<std::size_t, std::size_t>> ranges{
      {0, 0},     {5, 5},         {0, 1},     {3, 40},     {0, k},       {k, 2 * k},     {k - 1, k + 1},
      {1, 999},   {0, 1000},      {k, 1000},  {17, 3 * k}, {2 * k + 5, 2 * k + 6}, {999, 1000}};
  for (const auto& [first, end] : ranges) {
    // For an empty range nothing is taken, so Of must return what a fresh LowHigh holds.
    LowHigh expected;
    for (std::size_t i = first; i < end; ++i) expected.Take(lows[i], highs[i]);
    const LowHigh found = blocks.Of(first, end, lowOf, highOf);
    EXPECT_EQ(found.low, expected.low) << first << ".." << end;
    EXPECT_EQ(found.high, expected.high) << first << ".." << end;
  }
  for (int trial = 0; trial < 2000; ++trial) {
    // The remainder by 1001 lets 1000, one past the last item, be drawn as an end.
    const std::size_t a = random() % 1001, b = random() % 1001;
    const std::size_t first = std::min(a, b), end = std::max(a, b);
    LowHigh expected;
    for (std::size_t i = first; i < end; ++i) expected.Take(lows[i], highs[i]);
    const LowHigh found = blocks.Of(first, end, lowOf, highOf);
    ASSERT_EQ(found.low, expected.low) << first << ".." << end;
    ASSERT_EQ(found.high, expected.high) << first << ".." << end;
  }
}

}  // namespace
}  // namespace velmora
