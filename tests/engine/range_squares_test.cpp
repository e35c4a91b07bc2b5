#include "engine/range_squares.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "error_matchers.h"

namespace velmora {
namespace {

// From the low 9.80 of 2 January (bar 0) to the high 11.20 of 5 January (bar 3): 140 cents
// and 3 bars apart; at 0.25 a bar, 140 cents are 5.6 bars and 3 bars are 75 cents.
const PriceHistory& History() {
  static const PriceHistory history = ParsePriceHistory(
      "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
      "2024-01-04,10.90,11.10,10.50,10.60\n2024-01-05,10.60,11.20,10.40,11.00\n2024-01-08,11.00,11.10,10.70,10.80\n",
      "box.csv");
  return history;
}

struct StyleCase {
  const char* text;
  const char* width;   // bars
  const char* height;  // cents
  std::int64_t bar = 0, grains = 980;  // the corner
};

class RangeSquareStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(RangeSquareStyles, SidesOfTheHandWorkedExample) {
  const RangeBox box = RangeBoxOn(History(), ReadRangeSquare(GetParam().text), ReadPriceUnit(History(), "0.25"));
  EXPECT_EQ(box.start.bar, GetParam().bar);
  EXPECT_EQ(box.start.grains, GetParam().grains);
  EXPECT_EQ(RatioText(box.width), GetParam().width);
  EXPECT_EQ(RatioText(box.height), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Styles, RangeSquareStyles,
                         testing::Values(StyleCase{"box:2024.0102,low,2024.0105,high,price", "5.6", "140"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,time", "3", "75"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,pricetime", "3", "140"},
                                         StyleCase{"box:2024.0102,low,2024.0105,high,inverse", "5.6", "75"},
                                         // From a high to a lower low the square stands downward.
                                         StyleCase{"box:2024.0103,high,2024.0108,low,pricetime", "3", "-30", 1, 1100}));

TEST(RangeSquares, PricesAndBarsAtTheirSharesExactly) {
  const RangeBox box = RangeBoxOn(History(), ReadRangeSquare("box:2024.0102,low,2024.0105,high,time"), ReadPriceUnit(History(), "0.25"));
  EXPECT_EQ(RatioText(BoxPrice(box, {1, 8})), "989.375");  // 9.80 + 0.75 / 8
  EXPECT_EQ(RatioText(BoxPrice(box, {2, 3})), "1030");
  EXPECT_EQ(RatioText(BoxBar(box, {4, 1})), "12");  // the fourth square's end
  EXPECT_EQ(RatioText(BoxBar(box, {1, 2})), "1.5");
}

TEST(RangeSquares, TextsReadBackAndRefusalsSaySo) {
  EXPECT_EQ(RangeSquareText(ReadRangeSquare("box:2024.0102,low,2024.0105,high,time")), "box:2024.0102,low,2024.0105,high,time");
  EXPECT_EQ(RangeSquareText(ReadRangeSquare("box:2024.0102,low,2024.0105,high,inverse,7")),
            "box:2024.0102,low,2024.0105,high,inverse,7");
  const std::string form = " is not a square of a range: box:DATE,low|high,DATE,low|high,STYLE[,N] with STYLE price, time, "
                           "pricetime or inverse and N from 1 to 50 (box:2024.0102,low,2024.0315,high,time)";
  EXPECT_ERROR(ReadRangeSquare("box:2024.0102,low,2024.0105,high,square"), "'box:2024.0102,low,2024.0105,high,square'" + form);
  EXPECT_ERROR(ReadRangeSquare("box:2024.0102,low,2024.0105,high,time,0"), "'box:2024.0102,low,2024.0105,high,time,0'" + form);
  const PriceUnit unit = ReadPriceUnit(History(), "0.25");
  EXPECT_ERROR(RangeBoxOn(History(), ReadRangeSquare("box:2024.0105,high,2024.0102,low,time"), unit),
               "In box:2024.0105,high,2024.0102,low,time the second day comes before the first or on it: a range runs forward");
  EXPECT_ERROR(RangeBoxOn(History(), ReadRangeSquare("box:2024.0102,low,2024.0106,high,time"), unit),
               "The chart has no bar on 2024.0106 for box:2024.0102,low,2024.0106,high,time");
  // Two prices alike: a square of price has no side.
  EXPECT_ERROR(RangeBoxOn(History(), ReadRangeSquare("box:2024.0104,high,2024.0108,high,price"), unit),
               "In box:2024.0104,high,2024.0108,high,price the two prices are alike: the square's side comes to nothing");
}

}  // namespace
}  // namespace velmora
