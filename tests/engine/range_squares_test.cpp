/*
 * Checks how a text naming two days' prices becomes a square on a chart. The text is parsed first,
 * then set on a fixed history with a price unit of 0.25 a bar, which gives a corner, a width in
 * bars and a height in cents. Sides, prices and bars are compared as exact texts, so no rounding
 * tolerance can hide an error. The last test covers the round trip to text and the refusals.
 */
#include "engine/range_squares.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "error_matchers.h"
#include "two_anchor_history.h"

namespace velmora {
namespace {

struct StyleCase {
  const char* text;
  const char* width;   // bars
  const char* height;  // cents
  // The defaults are the corner shared by the upward cases; a case starting elsewhere gives its
  // own.
  std::int64_t bar = 0, grains = 980;  // the corner
};

class RangeSquareStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(RangeSquareStyles, SidesOfTheHandWorkedExample) {
  const RangeBox box = RangeBoxOn(TwoAnchorHistory(), ReadRangeSquare(GetParam().text), ReadPriceUnit(TwoAnchorHistory(), "0.25"));
  EXPECT_EQ(box.start.bar, GetParam().bar);
  EXPECT_EQ(box.start.grains, GetParam().grains);
  EXPECT_EQ(RatioText(box.width), GetParam().width);
  EXPECT_EQ(RatioText(box.height), GetParam().height);
}

// The range runs 3 bars and 140 cents, at 25 cents a bar. Price keeps the 140 and takes 140 / 25 =
// 5.6 bars; time keeps the 3 bars and takes 3 * 25 = 75 cents; pricetime keeps both measured
// sides, and inverse takes both converted ones.
INSTANTIATE_TEST_SUITE_P(Styles, RangeSquareStyles,
                         testing::Values(StyleCase{"box:2024.0102,low,2024.0105,high,price", "5.6", "140"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,time", "3", "75"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,pricetime", "3", "140"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,inverse", "5.6", "75"},
                                         // From a high to a lower low the square stands downward.
                                         StyleCase{"box:2024.0103,high,2024.0108,low,pricetime", "3", "-30", 1, 1100}));

// Shares are numerator and denominator, counted from the corner: two thirds of 75 cents above 980
// is 1030. A share may exceed one, so 4 / 1 of a 3-bar side reaches bar 12.
TEST(RangeSquares, PricesAndBarsAtTheirSharesExactly) {
  const RangeBox box = RangeBoxOn(TwoAnchorHistory(), ReadRangeSquare("box:2024.0102,low,2024.0105,high,time"), ReadPriceUnit(TwoAnchorHistory(), "0.25"));
  EXPECT_EQ(RatioText(BoxPrice(box, {1, 8})), "989.375");  // 9.80 + 0.75 / 8
  EXPECT_EQ(RatioText(BoxPrice(box, {2, 3})), "1030");
  EXPECT_EQ(RatioText(BoxBar(box, {4, 1})), "12");  // the fourth square's end
  EXPECT_EQ(RatioText(BoxBar(box, {1, 2})), "1.5");
}

TEST(RangeSquares, TextsReadBackAndRefusalsSaySo) {
  EXPECT_EQ(RangeSquareText(ReadRangeSquare("box:2024.0102,low,2024.0105,high,time")), "box:2024.0102,low,2024.0105,high,time");
  // A count given in the text must survive the round trip; the case above shows that none is added
  // when it was left out.
  EXPECT_EQ(RangeSquareText(ReadRangeSquare("box:2024.0102,low,2024.0105,high,inverse,7")),
            "box:2024.0102,low,2024.0105,high,inverse,7");
  // An unknown style and a count of 0 get this same ending, after the whole text in quotes.
  const std::string form = " is not a square of a range: box:DATE,low|high,DATE,low|high,STYLE[,N] with STYLE price, time, "
                           "pricetime or inverse and N from 1 to 50 (box:2024.0102,low,2024.0315,high,time)";
  EXPECT_ERROR(ReadRangeSquare("box:2024.0102,low,2024.0105,high,square"), "'box:2024.0102,low,2024.0105,high,square'" + form);
  EXPECT_ERROR(ReadRangeSquare("box:2024.0102,low,2024.0105,high,time,0"), "'box:2024.0102,low,2024.0105,high,time,0'" + form);
  const PriceUnit unit = ReadPriceUnit(TwoAnchorHistory(), "0.25");
  EXPECT_ERROR(RangeBoxOn(TwoAnchorHistory(), ReadRangeSquare("box:2024.0105,high,2024.0102,low,time"), unit),
               "In box:2024.0105,high,2024.0102,low,time the second day comes before the first or on it: a range runs forward");
  // A day without a bar is refused, not moved to a neighbouring bar.
  EXPECT_ERROR(RangeBoxOn(TwoAnchorHistory(), ReadRangeSquare("box:2024.0102,low,2024.0106,high,time"), unit),
               "The chart has no bar on 2024.0106 for box:2024.0102,low,2024.0106,high,time");
  // Two prices alike: a square of price has no side.
  EXPECT_ERROR(RangeBoxOn(TwoAnchorHistory(), ReadRangeSquare("box:2024.0104,high,2024.0108,high,price"), unit),
               "In box:2024.0104,high,2024.0108,high,price the two prices are alike: the square's side comes to nothing");
}

}  // namespace
}  // namespace velmora
