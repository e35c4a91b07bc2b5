/*
 * Measures the move between two anchors, each a bar's low or high, and checks the counts, the
 * angle and their text, then the errors for malformed text and for a date without a bar.
 */
#include "engine/measure.h"

#include <gtest/gtest.h>

#include "engine/numeric_text.h"
#include "engine/price_file.h"
#include "error_matchers.h"
#include "two_anchor_history.h"

namespace velmora {
namespace {

TEST(Measure, EverythingBetweenTwoAnchors) {
  const PriceHistory& history = TwoAnchorHistory();
  const MeasureFacts facts =
      MeasureOn(history, ReadMeasure("measure:2024.0102,low,2024.0105,high"), ReadPriceUnit(history, "0.25"));
  EXPECT_EQ(facts.grains, 140);
  // Steps between the anchors, not bars touched: 2 to 5 January gives 3, not 4.
  EXPECT_EQ(facts.bars, 3);
  EXPECT_EQ(facts.days, 3);
  EXPECT_EQ(facts.weekdays, 3);
  EXPECT_EQ(RatioText(*facts.units), "5.6");
  // The angle turns 9.80 into 11.20 on the square.
  const Real root = SquareRoot(9.8L) + facts.angle / 180;
  // 180° adds 1 to the square root: 3.1305 + 38.91 / 180 = 3.3466, squared 11.20.
  EXPECT_NEAR(static_cast<double>(root * root), 11.2, 1e-12);
  EXPECT_EQ(MeasureFactsText(TwoAnchorHistory(), facts), "+1.40 (+14.29%), 3 bars, 3 days, 3 weekdays, 5.6 units, +38.91\u00B0");
  // Over the weekend, and backward: every count negative, no unit without one.
  const MeasureFacts back = MeasureOn(TwoAnchorHistory(), ReadMeasure("measure:2024.0108,low,2024.0105,high"), std::nullopt);
  // Price is still second less first, 11.20 - 10.70, so it rises while time runs back.
  EXPECT_EQ(MeasureFactsText(TwoAnchorHistory(), back), "+0.50 (+4.67%), -1 bar, -3 days, -1 weekday, +13.60\u00B0");
}

TEST(Measure, RefusesWhatIsNoMeasure) {
  EXPECT_ERROR(ReadMeasure("measure:2024.0102,low,2024.0105"),
               "'measure:2024.0102,low,2024.0105' is not a measure: measure:DATE,low|high,DATE,low|high "
               "(measure:2024.0102,low,2024.0105,high)");
  // This text reads well; only the history, lacking that Saturday, refuses it.
  EXPECT_ERROR(MeasureOn(TwoAnchorHistory(), ReadMeasure("measure:2024.0102,low,2024.0106,high"), std::nullopt),
               "The chart has no bar on 2024.0106 for measure:2024.0102,low,2024.0106,high");
}

}  // namespace
}  // namespace velmora
