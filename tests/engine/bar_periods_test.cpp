/*
 * Checks how a price history is folded into bars of a longer period. A case parses a small CSV
 * text, regroups its bars with BarsOfPeriod and compares the printed rows with the expected text,
 * so labels, order and written decimals all count. Separate tests cover the period names and the
 * inputs that must be refused.
 */
#include "engine/bar_periods.h"

#include <gtest/gtest.h>

#include "engine/price_file.h"
#include "error_matchers.h"
#include "price_rows.h"

namespace velmora {
namespace {

// Days from Friday 26 January 2024 to Sunday 4 February: a week across the month's end,
// with a Sunday session at the end of each week. Volumes written with and without decimals.
constexpr const char* kDays =
    "Date,Open,High,Low,Close,Volume\n"
    "2024-01-26,10,12,9,11,100\n"
    "2024-01-28,11,11.50,10,10.25,5.5\n"
    "2024-01-29,10.25,13,10,12,100\n"
    "2024-01-30,12,14,11,13,100\n"
    "2024-01-31,13,13,8,9,100\n"
    "2024-02-01,9,10,7,8,100\n"
    "2024-02-02,8,15,8,14,100\n"
    "2024-02-04,14,14,13,13.50,1\n";

// Minutes of two days, 09:58 to 10:16 and one bar the next day.
constexpr const char* kMinutes =
    "2024.01.02,09:58,1.10,1.12,1.09,1.11,1\n"
    "2024.01.02,09:59,1.11,1.11,1.05,1.06,2\n"
    "2024.01.02,10:00,1.06,1.08,1.06,1.07,3\n"
    "2024.01.02,10:04,1.07,1.20,1.07,1.19,4\n"
    "2024.01.02,10:05,1.19,1.19,1.15,1.15,5\n"
    "2024.01.02,10:16,1.15,1.16,1.14,1.16,6\n"
    "2024.01.03,09:30,1.16,1.17,1.16,1.17,7\n";

// The name ends up in the test's own name, so googletest needs it unique and made of letters,
// digits or underscores.
struct PeriodCase {
  const char* name;
  const char* file;
  BarPeriod period;
  const char* rows;
};

class BarPeriods : public testing::TestWithParam<PeriodCase> {};

TEST_P(BarPeriods, OpenFirstHighestLowestCloseLastVolumeSummed) {
  EXPECT_EQ(Rows(BarsOfPeriod(ParsePriceHistory(GetParam().file, "p.csv"), GetParam().period)), GetParam().rows);
}

// In weeks, five bars of 100 from Monday 29 January to Friday 2 February and the Sunday's 1 make
// 501, dated the Monday. A month is dated its first day, though January's first bar here is the
// 26th. Minute bars start at multiples of the period: at 15 minutes 09:58 falls to 09:45, and
// 10:00, 10:04 and 10:05 share 10:00 with volume 3 + 4 + 5 = 12. A period without bars gives no
// row, as 10:10 at five minutes.
INSTANTIATE_TEST_SUITE_P(
    Periods, BarPeriods,
    testing::Values(
        PeriodCase{"WeeksRunMondayToSundayAcrossTheMonthsEnd", kDays, BarPeriod::Week,
                   "2024.0122 - 10 12 9 10.25 105.5\n"
                   "2024.0129 - 10.25 15 7 13.50 501\n"},
        PeriodCase{"MonthsAreCalendarMonths", kDays, BarPeriod::Month,
                   "2024.0101 - 10 14 8 9 405.5\n"
                   "2024.0201 - 9 15 7 13.50 201\n"},
        PeriodCase{"DailyBarsAsDays", kDays, BarPeriod::Day,
                   "2024.0126 - 10 12 9 11 100\n2024.0128 - 11 11.50 10 10.25 5.5\n2024.0129 - 10.25 13 10 12 100\n"
                   "2024.0130 - 12 14 11 13 100\n2024.0131 - 13 13 8 9 100\n2024.0201 - 9 10 7 8 100\n"
                   "2024.0202 - 8 15 8 14 100\n2024.0204 - 14 14 13 13.50 1\n"},
        PeriodCase{"FiveMinutes", kMinutes, BarPeriod::Minutes5,
                   "2024.0102 09:55 1.10 1.12 1.05 1.06 3\n"
                   "2024.0102 10:00 1.06 1.20 1.06 1.19 7\n"
                   "2024.0102 10:05 1.19 1.19 1.15 1.15 5\n"
                   "2024.0102 10:15 1.15 1.16 1.14 1.16 6\n"
                   "2024.0103 09:30 1.16 1.17 1.16 1.17 7\n"},
        PeriodCase{"FifteenMinutes", kMinutes, BarPeriod::Minutes15,
                   "2024.0102 09:45 1.10 1.12 1.05 1.06 3\n"
                   "2024.0102 10:00 1.06 1.20 1.06 1.15 12\n"
                   "2024.0102 10:15 1.15 1.16 1.14 1.16 6\n"
                   "2024.0103 09:30 1.16 1.17 1.16 1.17 7\n"},
        PeriodCase{"SixtyMinutes", kMinutes, BarPeriod::Minutes60,
                   "2024.0102 09:00 1.10 1.12 1.05 1.06 3\n"
                   "2024.0102 10:00 1.06 1.20 1.06 1.16 18\n"
                   "2024.0103 09:00 1.16 1.17 1.16 1.17 7\n"},
        PeriodCase{"MinutesAsDays", kMinutes, BarPeriod::Day,
                   "2024.0102 - 1.10 1.20 1.05 1.16 21\n"
                   "2024.0103 - 1.16 1.17 1.16 1.17 7\n"}),
    [](const testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST(BarPeriods, AreReadByNameAndRefuseMinutesOfDays) {
  EXPECT_EQ(ReadBarPeriod("week"), BarPeriod::Week);
  EXPECT_EQ(BarPeriodText(ReadBarPeriod("15m")), "15m");
  EXPECT_ERROR(ReadBarPeriod("2h"), "'2h' is not a period: 5m, 15m, 60m, day, week or month");
  // The refusal goes one way: times fold into days in the MinutesAsDays case, but a daily bar has
  // no time to place it in an hour.
  EXPECT_ERROR(BarsOfPeriod(ParsePriceHistory(kDays, "p.csv"), BarPeriod::Minutes60),
               "Bars of days cannot be made into 60m bars: only bars of times can");
}

TEST(BarPeriods, AVolumePast18DigitsIsRefused) {
  // 1 January 2024 is a Monday, so both days fall in one week. The first volume is the largest
  // 18-digit number, and adding 1 makes it 19 digits long.
  const PriceHistory history = ParsePriceHistory(
      "Date,Open,High,Low,Close,Volume\n2024-01-01,1,1,1,1,999999999999999999\n2024-01-02,1,1,1,1,1\n", "p.csv");
  EXPECT_ERROR(BarsOfPeriod(history, BarPeriod::Week), "The volume of the bar of 2024.0101 is past 18 digits");
}

}  // namespace
}  // namespace velmora
