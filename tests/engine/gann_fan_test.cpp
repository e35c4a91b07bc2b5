/*
 * Checks price units, fans, price squarings and natural squares against numbers worked by hand on
 * one ten-bar history in cents. Each drawing test follows the same path: a price unit is read in
 * the history's notation, a text naming a date and a high or low is resolved to a bar index and a
 * price in grains, and lines are then computed from that anchor. Prices are compared as exact
 * numerators and denominators, while time lines are compared as whole bar indexes. The readers are
 * also given malformed texts, with their full messages compared.
 */
#include "engine/gann_fan.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "engine/natural_squares.h"
#include "engine/price_time_squaring.h"
#include "engine/price_unit.h"
#include "error_matchers.h"

namespace velmora {
namespace {

// The tests' arithmetic rests on these values. Bar i has its low at 9950 + i cents and its high at
// 10050 + i, so 2024.0103 is bar 2 with low 9952 and high 10052. The one-cent step makes an anchor
// taken from a neighbouring bar show up as a wrong price.
PriceHistory Cents() {
  PriceHistory history;
  history.decimals = 2;
  for (int i = 0; i < 10; ++i) {
    Bar bar;
    bar.day = 19723 + i;  // from 2024.0101
    bar.price[Bar::kOpen] = bar.price[Bar::kClose] = 10000 + i;
    bar.price[Bar::kHigh] = 10050 + i;
    bar.price[Bar::kLow] = 9950 + i;
    history.bars.push_back(bar);
  }
  return history;
}

// The unit of two pivots is exact: 32.35 over 163 bars is 3235/163 cents a bar, shown to
// 15 digits and kept as its ratio; a typed one in the file's notation.
TEST(PriceUnit, OfTwoPivotsTypedAndKeptExactly) {
  const PriceHistory history = Cents();
  // 103235 - 100000 = 3235 cents over 173 - 10 = 163 bars. The bar numbers need not exist in the
  // ten-bar history, which only the text conversions use, for its decimals.
  const PriceUnit unit = PriceUnitOfPivots(100000, 10, 103235, 173);
  EXPECT_EQ(unit.grainsPerBar.numerator, 3235);
  EXPECT_EQ(unit.grainsPerBar.denominator, 163);
  EXPECT_EQ(PriceUnitText(history, unit), "0.198466257668712");
  EXPECT_EQ(PriceUnitRatioText(unit), "3235/163");
  EXPECT_EQ(PriceUnitOfRatioText("3235/163"), unit);
  EXPECT_EQ(PriceUnitOfPivots(103235, 173, 100000, 10), unit);  // either order
  const PriceUnit typed = ReadPriceUnit(history, "0.25");
  EXPECT_EQ(typed.grainsPerBar.numerator, 25);
  EXPECT_EQ(PriceUnitText(history, typed), "0.25");
  // 0.125 is 12.5 cents, so a unit rounded to whole cents could not read back as typed.
  EXPECT_EQ(PriceUnitText(history, ReadPriceUnit(history, "0.125")), "0.125");  // finer than a cent
  EXPECT_ERROR(ReadPriceUnit(history, "0"), "'0' is no price unit: a unit is a price above 0");
  EXPECT_THROW(ReadPriceUnit(history, "x"), Error);
  EXPECT_ERROR(PriceUnitOfPivots(1, 5, 2, 5), "The two pivots stand at one bar: a price unit needs bars between them");
  EXPECT_THROW(PriceUnitOfRatioText("3235/0"), Error);
}

// A fan's lines from a low rise N units for M bars, from a high fall; exact between grains.
TEST(GannFan, LinesFromTheAnchorAtThePriceUnit) {
  const PriceHistory history = Cents();
  const PriceUnit unit = ReadPriceUnit(history, "0.25");
  const FanAnchor low = AnchorOfFan(history, ReadFan("fan:2024.0103,low"));
  EXPECT_EQ(low.bar, 2);
  EXPECT_EQ(low.grains, 9952);
  struct Case {
    FanRatio ratio;
    std::int64_t bar;
    __int128 numerator, denominator;
  };
  // With 25 cents a bar from bar 2, 1x1 at bar 6 gains 4 * 25 = 100, and 8x1 at bar 3 gains 8 * 25
  // = 200 in one bar. 1x2 at bar 5 gains 3 * 12.5 = 37.5, hence the denominator 2. 1x8 at the
  // anchor itself gains nothing and must come back as 9952 over 1, in lowest terms. Bar 40 lies
  // past the last bar, where the line still runs on.
  for (const Case c : {Case{{1, 1}, 6, 9952 + 100, 1}, Case{{2, 1}, 6, 9952 + 200, 1}, Case{{8, 1}, 3, 9952 + 200, 1},
                       Case{{1, 2}, 5, 2 * 9952 + 75, 2}, Case{{1, 8}, 2, 9952, 1}, Case{{1, 1}, 40, 9952 + 950, 1}}) {
    const ExactRatio price = FanPrice(low, c.ratio, unit, c.bar);
    EXPECT_EQ(price.numerator, c.numerator) << FanRatioText(c.ratio) << " at " << c.bar;
    EXPECT_EQ(price.denominator, c.denominator) << FanRatioText(c.ratio) << " at " << c.bar;
  }
  const FanAnchor high = AnchorOfFan(history, ReadFan("fan:2024.0103,high"));
  EXPECT_EQ(FanPrice(high, {1, 1}, unit, 6).numerator, 10052 - 100);
}

TEST(GannFan, TextsReadBackOrAreRefused) {
  EXPECT_EQ(FanText(ReadFan("fan:2024.1118,low")), "fan:2024.1118,low");
  EXPECT_EQ(FanText(ReadFan("fan:2024.1118,high")), "fan:2024.1118,high");
  for (const char* bad : {"fan:2024.1118", "fan:2024.1118,up", "box:2024.1118,low", "fan:2024.1340,low", ""})
    EXPECT_ERROR(ReadFan(bad), "'" + std::string(bad) + "' is not a fan: fan:DATE,high or fan:DATE,low (fan:2024.1118,low)");
  // The text itself is well formed, so ReadFan accepts it; the refusal comes only when the date is
  // looked up among the bars.
  EXPECT_ERROR(AnchorOfFan(Cents(), ReadFan("fan:2023.0101,low")), "The chart has no bar on 2023.0101 for fan:2023.0101,low");
}

// Squaring the low 99.52 of bar 2 at 0.25 a bar: 398.08 bars, so its time line stands at
// bar 2 + 398 and its quarter at 2 + 100 (99.52 bars, nearest); a third, 132.69, at 135.
TEST(PriceSquaring, TimeLinesAtThePricesCountOfBars) {
  const PriceHistory history = Cents();
  const PriceUnit unit = ReadPriceUnit(history, "0.25");
  const ToolAnchor low = AnchorOn(history, ReadPriceSquaring("squaring:2024.0103,low"), "squaring:2024.0103,low");
  EXPECT_EQ(PriceSquaringBar(low, {1, 1}, unit), 2 + 398);
  EXPECT_EQ(PriceSquaringBar(low, {1, 4}, unit), 2 + 100);
  EXPECT_EQ(PriceSquaringBar(low, {1, 3}, unit), 2 + 133);
  // Four times the exact 398.08 is 1592.32, which rounds down to 1592.
  EXPECT_EQ(PriceSquaringBar(low, {4, 1}, unit), 2 + 1592);
  EXPECT_EQ(SquaringFractionText({2, 3}), "2/3");
  EXPECT_EQ(SquaringFractionText({3, 1}), "3");
  EXPECT_EQ(PriceSquaringText(ReadPriceSquaring("squaring:2024.0103,high")), "squaring:2024.0103,high");
  EXPECT_ERROR(ReadPriceSquaring("fan:2024.0103,low"),
               "'fan:2024.0103,low' is not a squaring of price: squaring:DATE,high or squaring:DATE,low "
               "(squaring:2024.1118,low)");
}

// The Square of 144's lines fall at 18, 36, 48, 54, 72, 90, 96, 108, 126 and 144 units,
// then the next square's; from the low 99.52 at 0.25 a bar, 18 units up is 104.02.
TEST(NaturalSquares, TheDivisionsOf144AndTheirPricesAndBars) {
  // Lines are numbered in twenty-fourths of the square, so m stands at 144 * m / 24 = 6m units.
  // Those kept are the multiples of 3 (eighths) and of 8 (thirds): m = 8 gives 48, and m = 27
  // gives 162, the first eighth of the next square.
  std::vector<std::int64_t> units;
  for (std::int64_t m = 1; m <= 27; ++m)
    if (IsSquareLine(m)) units.push_back(static_cast<std::int64_t>(NearestWhole(SquareUnits(144, m))));
  EXPECT_EQ(units, (std::vector<std::int64_t>{18, 36, 48, 54, 72, 90, 96, 108, 126, 144, 162}));
  EXPECT_TRUE(IsSquareLine(-8));  // a third down
  EXPECT_FALSE(IsSquareLine(-7));
  const PriceHistory history = Cents();
  const NaturalSquare square = ReadNaturalSquare("square:2024.0103,low,144");
  const ToolAnchor low = AnchorOn(history, square.anchor, NaturalSquareText(square));
  const PriceUnit unit = ReadPriceUnit(history, "0.25");
  EXPECT_EQ(SquarePrice(low, unit, 144, 3).numerator, 9952 + 450);
  EXPECT_EQ(SquarePrice(low, unit, 144, -3).numerator, 9952 - 450);
  EXPECT_EQ(SquareBar(low, 144, 8), 2 + 48);
  // 52 * 3 / 24 = 156/24, reduced to 13/2; the exact half is kept here and rounded only when a bar
  // is asked for.
  const ExactRatio half = SquareUnits(52, 3);  // 6.5 of 52
  EXPECT_EQ(half.numerator, 13);
  EXPECT_EQ(half.denominator, 2);
  EXPECT_EQ(SquareBar(low, 52, 3), 2 + 7);  // halves up
  EXPECT_EQ(NaturalSquareText(ReadNaturalSquare("square:2024.0103,high,90")), "square:2024.0103,high,90");
  for (const char* bad : {"square:2024.0103,low,100", "square:2024.0103,low", "square:2024.0103,low,144x"})
    EXPECT_ERROR(ReadNaturalSquare(bad), "'" + std::string(bad) +
                                                 "' is not a natural square: square:DATE,low,S or square:DATE,high,S with S "
                                                 "144, 52, 90 or 360 (square:2024.1118,low,144)");
}

}  // namespace
}  // namespace velmora
