#include "engine/swing_legs.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "error_matchers.h"

namespace velmora {
namespace {

// By bars:1,1 the pivots are the high 15.00 of Wednesday 3 January, the low 8.00 of the
// 4th and the high 20.00 of Monday the 8th (over a weekend).
TEST(SwingLegs, JoinThePivotsWithTheirRangesBarsAndDays) {
  const PriceHistory history = ParsePriceHistory(
      "Date,Open,High,Low,Close\n2024-01-02,10.00,12.00,9.00,11.00\n2024-01-03,11.00,15.00,10.00,14.00\n"
      "2024-01-04,12.00,13.00,8.00,9.00\n2024-01-05,9.00,14.00,9.00,13.00\n2024-01-08,13.00,20.00,12.00,19.00\n"
      "2024-01-09,18.00,18.00,11.00,12.00\n",
      "swings.csv");
  const std::vector<SwingLeg> legs = SwingLegs(history, FindPivots(history, ReadPivotRule("bars:1,1")));
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(SwingLegText(history, legs[0]), "-7.00, 1 bar, 1 day");
  EXPECT_EQ(SwingLegText(history, legs[1]), "+12.00, 2 bars, 4 days");
}

TEST(SwingLegs, TheirTextReadsBack) {
  EXPECT_FALSE(ReadSwingLines("swings"));
  EXPECT_TRUE(ReadSwingLines("swings:labels"));
  EXPECT_EQ(SwingLinesText(true), "swings:labels");
  EXPECT_ERROR(ReadSwingLines("swings:all"),
               "'swings:all' is not swing lines: swings, or swings:labels for each leg's range, bars and days");
}

}  // namespace
}  // namespace velmora
