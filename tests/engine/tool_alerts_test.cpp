#include "engine/tool_alerts.h"

#include <gtest/gtest.h>

#include "engine/bar_places.h"
#include "engine/gann_fan.h"
#include "engine/planet_lines.h"
#include "two_anchor_history.h"

namespace velmora {
namespace {

std::vector<std::string> Names(const std::vector<ToolLine>& lines) {
  std::vector<std::string> names;
  for (const ToolLine& line : lines) names.push_back(line.line);
  return names;
}

// From the low 9.80 at 0.25 a bar: bar 1 (10.10 to 11.00) holds the 4x1 at 10.80, the 3x1
// at 10.55 and the 2x1 at 10.30, not the 1x1 at 10.05; bar 3 (10.40 to 11.20) the 1x1 at
// 10.55 only (the 2x1 is at 11.30). A bar before a fan's anchor reaches none of its lines.
TEST(ToolAlerts, TheFanLinesABarReaches) {
  const PriceHistory& history = TwoAnchorHistory();
  const PriceUnit unit = ReadPriceUnit(history, "0.25");
  const ToolSpec fan = ReadToolSpec("fan:2024.0102,low");
  EXPECT_EQ(Names(ToolLinesReached(history, fan, unit, 1)), (std::vector<std::string>{"4x1", "3x1", "2x1"}));
  const std::vector<ToolLine> third = ToolLinesReached(history, fan, unit, 3);
  ASSERT_EQ(Names(third), std::vector<std::string>{"1x1"});
  EXPECT_EQ(third.front().grains, 1055);
  EXPECT_TRUE(ToolLinesReached(history, ReadToolSpec("fan:2024.0104,high"), unit, 1).empty());
  EXPECT_THROW(ToolLinesReached(history, fan, std::nullopt, 1), Error);  // drawn at a unit
}

// A squaring's time lines stand at the bar places of P/PU's fractions after the anchor; a
// clock passes each at its place's moment, after the span's start and up to its end.
TEST(ToolAlerts, TimeLinesPassedBetweenTwoMoments) {
  const PriceHistory& history = TwoAnchorHistory();
  const PriceUnit unit = ReadPriceUnit(history, "0.25");
  const ToolSpec squaring = ReadToolSpec("squaring:2024.0102,low");
  const std::vector<ToolLine> all = ToolLinesAt(history, squaring, unit, 4, "bar 4");
  ASSERT_EQ(all.front().line, "1/4");
  const double first = PlaceJulianDay(history, LastDayBars(history), all.front().place);
  const std::vector<ToolMoment> passed = ToolMomentsBetween(history, squaring, unit, first - 0.5, first);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed.front().line.line, "1/4");
  EXPECT_EQ(passed.front().julianDay, first);
  EXPECT_TRUE(ToolMomentsBetween(history, squaring, unit, first, first + 0.5).empty());  // passed before
  // Every line of a span that holds them all, soonest first; a fan has none.
  const std::vector<ToolMoment> every = ToolMomentsBetween(history, squaring, unit, 0, 1e7);
  EXPECT_EQ(every.size(), all.size());
  EXPECT_TRUE(std::ranges::is_sorted(every, {}, &ToolMoment::julianDay));
  EXPECT_TRUE(ToolMomentsBetween(history, ReadToolSpec("fan:2024.0102,low"), unit, 0, 1e7).empty());
}

// The Sun enters Aries on 20 March 2024 at 03:06 UT: passed by 03:12, not yet at 03:00.
TEST(ToolAlerts, TheSkysEventsBetweenTwoMoments) {
  const double day = 2460389.5;  // 2024.0320 0h UT
  EXPECT_TRUE(SkyEventsBetween({Body::Sun}, day, day + 3.0 / 24).empty());
  const std::vector<SkyEvent> passed = SkyEventsBetween({Body::Sun}, day, day + 3.2 / 24);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed.front().sign, 0);
  EXPECT_EQ(MomentText(passed.front().julianDay), "2024.0320\t03:06");
}

}  // namespace
}  // namespace velmora
