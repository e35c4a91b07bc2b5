#include "engine/pivots.h"

#include <gtest/gtest.h>

#include "error_matchers.h"

namespace velmora {
namespace {

struct Prices {
  std::int64_t open, high, low, close;
};

// Daily bars of whole prices from 2024-01-01 on.
PriceHistory History(const std::vector<Prices>& prices) {
  PriceHistory history;
  std::int32_t day = 19723;
  for (const Prices& p : prices) {
    Bar bar;
    bar.day = day++;
    bar.price[Bar::kOpen] = p.open, bar.price[Bar::kHigh] = p.high;
    bar.price[Bar::kLow] = p.low, bar.price[Bar::kClose] = p.close;
    history.bars.push_back(bar);
  }
  return history;
}

// Bars whose open and close sit at the low.
PriceHistory HighsAndLows(const std::vector<std::pair<std::int64_t, std::int64_t>>& highLow) {
  std::vector<Prices> prices;
  for (const auto& [high, low] : highLow) prices.push_back({low, high, low, low});
  return History(prices);
}

// The pivots as "bar:kind" words.
std::string Found(const PriceHistory& history, std::string_view rule) {
  std::string words;
  for (const Pivot& pivot : FindPivots(history, ReadPivotRule(rule)))
    words += (words.empty() ? "" : " ") + std::to_string(pivot.bar) + ":" + PivotKindText(pivot);
  return words;
}

TEST(BarsPivots, FirstOfEqualHighsCountsAndABarThatIsBothGivesItsHighFirst) {
  const PriceHistory history = HighsAndLows({{5, 4}, {7, 3}, {7, 5}, {6, 2}, {8, 6}, {8, 2}, {4, 1}});
  EXPECT_EQ(Found(history, "bars:1,1"), "1:high 1:low 3:low 4:high");
  // The first L and the last R bars give none.
  EXPECT_EQ(Found(history, "bars:2,2"), "3:low 4:high");
  EXPECT_EQ(Found(history, "bars:3,3"), "");
}

TEST(BarsPivots, AgreeWithTheDefinitionOnLongWindows) {
  std::vector<std::pair<std::int64_t, std::int64_t>> highLow;
  std::uint32_t seed = 7;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245 + 12345;
    const std::int64_t low = 100 + (seed >> 16) % 20;
    highLow.push_back({low + (seed >> 8) % 3, low});
  }
  const PriceHistory history = HighsAndLows(highLow);
  // Short windows bar by bar, long ones by their runs' extremes: both as defined.
  for (const auto& [left, right] : {std::pair{1, 1}, {3, 5}, {10, 2}, {24, 24}, {25, 24}, {25, 25}, {40, 7}, {1, 150}, {150, 150},
                                    {399, 1}, {200, 199}}) {
    std::string expected;
    for (std::size_t i = left; i + right < highLow.size(); ++i) {
      bool high = true, low = true;
      for (std::size_t j = i - left; j < i; ++j) high &= highLow[i].first > highLow[j].first, low &= highLow[i].second < highLow[j].second;
      for (std::size_t j = i + 1; j <= i + right; ++j) high &= highLow[i].first >= highLow[j].first, low &= highLow[i].second <= highLow[j].second;
      if (high) expected += (expected.empty() ? "" : " ") + std::to_string(i) + ":high";
      if (low) expected += (expected.empty() ? "" : " ") + std::to_string(i) + ":low";
    }
    EXPECT_EQ(Found(history, "bars:" + std::to_string(left) + "," + std::to_string(right)), expected);
  }
}

TEST(ZigZagPivots, ReverseAtOrPastTheThresholdAndLeaveTheLastExtremeUnconfirmed) {
  // 104 < 95 x 1.1 joins; 106 reverses up from 95; 110 ties 110 (the first keeps it);
  // 99 = 110 x 0.9 reverses down; bar 5's low moves the extreme and its high reverses up.
  const PriceHistory history =
      HighsAndLows({{100, 95}, {104, 98}, {106, 99}, {110, 100}, {110, 99}, {100, 90}, {105, 101}});
  EXPECT_EQ(Found(history, "zigzag:10%"), "0:low 3:high 5:low 6:high?");
  // In price units: 11 up from 95 first at 106, 11 down from 110 first at 99, then 11 up
  // from 90. By 16 no high reaches 95 + 16 before bar 5's low reaches 110 - 16.
  EXPECT_EQ(Found(history, "zigzag:11"), "0:low 3:high 5:low 6:high?");
  EXPECT_EQ(Found(history, "zigzag:16"), "3:high 5:low?");
  // No reversal at all: no pivot.
  EXPECT_EQ(Found(history, "zigzag:50%"), "");
}

TEST(ZigZagPivots, ComparesExactlyInTheFilesGrain) {
  PriceHistory history = HighsAndLows({{10000, 10000}, {10500, 10200}, {10400, 9975}});
  history.decimals = 2;  // 100.00, 105.00 then 99.75: 5% up from 100.00 is exactly 105.00
  EXPECT_EQ(Found(history, "zigzag:5%"), "0:low 1:high 2:low?");
  EXPECT_EQ(Found(history, "zigzag:5.01%"), "");
  EXPECT_EQ(Found(history, "zigzag:5.00"), "0:low 1:high 2:low?");
}

TEST(SwingPivots, SkipInsideBarsAndCountOutsideBarsByTheirClose) {
  // 1 up, 2 inside (skipped), 3 up: two in a row turn the swing up from the low of bar 0.
  // 4 down, 5 an outside bar closing down: the swing turns down at 5's own high, and the
  // down swing starts at 5, whose low stays the lowest (6 is inside, 7 one bar up).
  std::vector<Prices> bars{{90, 100, 80, 90},    {100, 110, 90, 100}, {100, 105, 95, 100}, {100, 115, 92, 100},
                           {100, 112, 85, 100},  {110, 120, 80, 90},  {100, 118, 82, 100}, {100, 125, 84, 100}};
  EXPECT_EQ(Found(History(bars), "swing:2"), "0:low 5:high 5:low?");
  // Counted by the next bar that is not inside (7, up), bar 5 ends the down run.
  EXPECT_EQ(Found(History(bars), "swing:2,next"), "0:low 7:high?");
  // Closing at its open, the outside bar counts neither way and breaks both runs.
  bars[5].open = bars[5].close = 100;
  EXPECT_EQ(Found(History(bars), "swing:2"), "0:low 7:high?");
}

TEST(SwingPivots, TakeEachSwingsExtremeOverItsOwnBars) {
  struct Case {
    const char* what;
    std::vector<Prices> bars;
    const char* rule;
    const char* pivots;
  };
  const std::vector<Case> cases{
      // Prices in tenths: the outside bar 2 turns the swing down at its high 105 and is the
      // down swing's low 96 too, where the inside bar 3 (97) is not.
      {"an outside bar at a turn",
       {{1000, 1010, 990, 1000}, {1010, 1030, 1005, 1020}, {1020, 1050, 960, 970},
        {970, 1000, 970, 990}, {990, 1060, 980, 1050}, {1050, 1070, 1040, 1060}},
       "swing:1", "0:low 2:high 2:low 5:high?"},
      // An up swing's high is taken from the bar that turned it up: bar 3's 160, one higher
      // high within the down swing, is not the high of the swing that bar 7 turns up.
      {"a high before the turn",
       {{100, 120, 100, 100}, {100, 110, 95, 100}, {100, 105, 90, 100}, {100, 160, 120, 100}, {100, 130, 110, 100},
        {100, 140, 115, 100}, {100, 145, 116, 100}, {100, 150, 117, 100}, {100, 149, 100, 100},
        {100, 148, 99, 100}, {100, 147, 98, 100}},
       "swing:3", "2:low 7:high 10:low?"},
      // With ",next" the outside bar 1 counts as bar 2 counts, itself outside bar 1: as
      // bar 3 counts (a lower low), so bars 1 and 2 turn the swing down.
      {"next bar outside too",
       {{100, 110, 90, 100}, {100, 120, 80, 110}, {100, 130, 70, 120}, {100, 125, 60, 100}},
       "swing:2,next", "2:high 3:low?"},
      // The last bar is outside and no bar follows it: neither way, though it is the up
      // swing's running high.
      {"a last outside bar",
       {{100, 110, 90, 100}, {100, 115, 95, 100}, {100, 120, 85, 100}}, "swing:1,next", "0:low 2:high?"},
      // Inside bars only: the swing never turns.
      {"no swing", {{100, 110, 90, 100}, {100, 105, 95, 100}, {100, 108, 92, 100}}, "swing:1", ""},
      {"too few bars in a row", {{100, 110, 90, 100}, {100, 115, 95, 100}, {100, 120, 96, 100}}, "swing:9", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(History(c.bars), c.rule), c.pivots) << c.what;
}

TEST(SwingPivots, StayOnTheirSwingsAfterANarrowingStretch) {
  // Up to 1200 at bar 2, then bars that alternate down and up inside a narrowing range
  // (no two in a row the same way, so the swing does not turn), then two swings within it:
  // their pivots are on their own bars, not walked back one by one into the narrowing
  // stretch (which also cost a pass over it for every pivot).
  std::vector<Prices> bars{{900, 1000, 900, 900}, {950, 1100, 950, 950}, {1000, 1200, 1000, 1000}};
  for (std::int64_t j = 0; j < 4; ++j) {
    bars.push_back({990, 1180 - j, 990 + j, 990});
    bars.push_back({995, 1190 - j, 995 + j, 995});
  }
  for (const std::int64_t low : {997, 996}) bars.push_back({low, 1180 - (997 - low), low, low});  // bars 11, 12 down
  for (const std::int64_t high : {1183, 1184}) bars.push_back({high, high, 998, high});          // bars 13, 14 up
  EXPECT_EQ(Found(History(bars), "swing:2"), "0:low 2:high 12:low 14:high?");
}

TEST(PivotRules, ReadBackAsWrittenAndRefuseOtherTexts) {
  for (const char* text : {"bars:2,3", "bars:1000,1000", "zigzag:5%", "zigzag:0.5%", "zigzag:0.0050", "zigzag:0-16", "swing:3", "swing:3,next"})
    EXPECT_EQ(PivotRuleText(ReadPivotRule(text)), text);
  EXPECT_EQ(ReadPivotRule("zigzag:0-08+").numerator, 8 * 4 + 2);
  for (const char* text : {"bars:2", "bars:0,2", "bars:2,x", "zigzag:", "zigzag:0%", "zigzag:100%", "zigzag:-1",
                           "swing:0", "swing:1001", "pivot:1", "zigzag:1-00%"})
    EXPECT_ERROR(ReadPivotRule(text), "'" + std::string(text) + "' is not a pivot rule: bars:L,R, zigzag:P%, zigzag:X or swing:N");
}

}  // namespace
}  // namespace velmora
