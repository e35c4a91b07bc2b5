#include "engine/price_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "error_matchers.h"
#include "exhaustive.h"
#include "price_rows.h"

namespace velmora {
namespace {

struct LayoutCase {
  const char* name;
  const char* text;
  const char* rows;
};

class PriceFileLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(PriceFileLayouts, ReadsEveryBarExactly) {
  EXPECT_EQ(Rows(ParsePriceHistory(GetParam().text, "prices.csv")), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PriceFileLayouts,
    testing::Values(
        LayoutCase{"HeaderAnyOrderAndCase",
                   "close,LOW,High,open,Adj Close,Date,volume\n1.5,1,2,1.25,9,2024-01-02,100\n",
                   "2024.0102 - 1.25 2 1 1.5 100\n"},
        LayoutCase{"BracketedAsciiLayoutNewestFirst",
                   "<TICKER>,<PER>,<DTYYYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>\n"
                   "ZN,D,20240103,000000,110-16,110-24+,110-08,110-20,5\n"
                   "ZN,D,20240102,000000,110-00,110-17,109-30,110-16,7\n",
                   "2024.0102 - 110-00 110-17 109-30 110-16 7\n2024.0103 - 110-16 110-24+ 110-08 110-20 5\n"},
        LayoutCase{"HistoryCentreWithoutHeader",
                   "2024.01.02,09:30,1.1000,1.1010,1.0990,1.1005,100\n2024.01.02,09:31,1.1005,1.1020,1.1000,1.1015,120\n",
                   "2024.0102 09:30 1.1000 1.1010 1.0990 1.1005 100\n2024.0102 09:31 1.1005 1.1020 1.1000 1.1015 120\n"},
        LayoutCase{"NoHeaderNoTimeSixCharacterPrices", "2024.01.02,100.50,101.25,99.75,100.00\n",
                   "2024.0102 - 100.50 101.25 99.75 100.00 -\n"},
        // Six digits after the date are prices where only prices make a bar of the line.
        LayoutCase{"NoHeaderSixDigitWholePrices", "2025.06.02,104500,105900,103800,105000\n",
                   "2025.0602 - 104500 105900 103800 105000 -\n"},
        LayoutCase{"NoHeaderSixDigitWholePricesAndVolume", "2025.06.02,104500,105900,103800,105000,12\n",
                   "2025.0602 - 104500 105900 103800 105000 12\n"},
        LayoutCase{"NoHeaderSixDigitTime", "2025.06.02,104500,1.10,1.20,1.00,1.15\n2025.06.02,104600,1.15,1.20,1.10,1.10\n",
                   "2025.0602 10:45 1.10 1.20 1.00 1.15 -\n2025.0602 10:46 1.15 1.20 1.10 1.10 -\n"},
        LayoutCase{"AsciiIntradayTimes",
                   "<TICKER>\t<PER>\t<DTYYYYMMDD>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<VOL>\n"
                   "X\t5\t20240102\t093000\t1\t2\t1\t2\t0\nX\t5\t20240102\t093500\t2\t2\t1\t1\t0\n",
                   "2024.0102 09:30 1 2 1 2 0\n2024.0102 09:35 2 2 1 1 0\n"},
        LayoutCase{"ChartExportUnixSecondsInUtc",
                   "time,open,high,low,close\n1704205800,1,2,0.5,1.5\n1704292200,1,2,0.5,1.5\n",
                   "2024.0102 - 1 2 0.5 1.5 -\n2024.0103 - 1 2 0.5 1.5 -\n"},
        LayoutCase{"ChartExportUnixSecondsToTheLastOfTheYear9999", "time,open,high,low,close\n253402300799,1,2,1,1\n",
                   "9999.1231 - 1 2 1 1 -\n"},
        LayoutCase{"ChartExportIsoReadOnTheOffsetsClock",
                   "time,open,high,low,close\n2024-01-02T09:30:00-05:00,1,2,0.5,1.5\n2024-01-02T16:00:00-05:00,1,2,1,1\n",
                   "2024.0102 09:30 1 2 0.5 1.5 -\n2024.0102 16:00 1 2 1 1 -\n"},
        LayoutCase{"SemicolonsWithDecimalCommaAndDottedDates",
                   "Date;Open;High;Low;Close;Volume\n02.01.2024;1,0850;1,0900;1,0800;1,0875;12,5\n",
                   "2024.0102 - 1,0850 1,0900 1,0800 1,0875 12,5\n"},
        LayoutCase{"SlashedDatesDayFirstFromADayOver12",
                   "Date,Open,High,Low,Close\n02/01/2024,1,2,1,1\n13/01/2024,1,2,1,1\n",
                   "2024.0102 - 1 2 1 1 -\n2024.0113 - 1 2 1 1 -\n"},
        LayoutCase{"SlashedDatesMonthFirstFromADayOver12",
                   "Date,Open,High,Low,Close\n1/2/2024,1,2,1,1\n1/13/2024,1,2,1,1\n",
                   "2024.0102 - 1 2 1 1 -\n2024.0113 - 1 2 1 1 -\n"},
        LayoutCase{"NullAndEmptyRowsSkippedCrLfAndBom",
                   "\xEF\xBB\xBF" "Date,Open,High,Low,Close\r\n2024-01-02,1,2,1,1\r\n2024-01-03,null,null,null,null\r\n"
                   "2024-01-04,,,,\r\n\r\n2024-01-05,-1.5,2,-2,0\r\n",
                   "2024.0102 - 1 2 1 1 -\n2024.0105 - -1.5 2 -2 0 -\n"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(PriceFile, HoldsPricesInTheFinestGrainAndCountsSkippedRows) {
  const PriceHistory history = ParsePriceHistory(
      "Date,Open,High,Low,Close\n2024-01-02,1.5,2,1,1.25\n2024-01-03,null,null,null,null\n", "p.csv");
  EXPECT_EQ(history.decimals, 2);
  EXPECT_EQ(history.bars[0].High(), 200);
  EXPECT_EQ(history.bars[0].Open(), 150);
  EXPECT_EQ(history.skippedRows, 1);
  EXPECT_LE(sizeof(Bar), 64u);
  const PriceHistory ticks = ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,99-03+,99-036,99-00,99-01\n", "t.csv");
  EXPECT_TRUE(ticks.ticks);
  EXPECT_EQ(ticks.bars[0].Open(), 99 * 128 + 3 * 4 + 2);
  EXPECT_EQ(ticks.bars[0].High(), 99 * 128 + 3 * 4 + 3);
  EXPECT_EQ(ticks.PriceText(ticks.bars[0], Bar::kHigh), "99-036");
}

// A point may stand first or last; 18 digits are read and a 19th refused, leading zeros
// not counted; a point alone is no price.
TEST(PriceFile, ReadsPricesOfEveryDigitsAndPointsRefusingTheRest) {
  const PriceHistory history =
      ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,.5,5.,0.25,000000000000000000001\n", "p.csv");
  EXPECT_EQ(Rows(history), "2024.0102 - 0.5 5 0.25 1 -\n");  // each written as the file wrote it
  EXPECT_EQ(ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,1,999999999999999999,1,1\n", "p.csv").bars[0].High(),
            999'999'999'999'999'999);
  EXPECT_ERROR(ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,1,9999999999999999999,1,1\n", "p.csv"),
               "p.csv:2: '9999999999999999999' is not a price");
  EXPECT_ERROR(ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,.,1,1,1\n", "p.csv"), "p.csv:2: '.' is not a price");
  EXPECT_ERROR(ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-02,1.2.3,1,1,1\n", "p.csv"),
               "p.csv:2: '1.2.3' is not a price");
}

TEST(PriceFile, AsksWhichPartIsTheMonthWhenEveryDateReadsBothWays) {
  const char* text = "Date,Open,High,Low,Close\n02/01/2024,1,2,1,1\n03/01/2024,1,2,1,1\n";
  EXPECT_THROW(ParsePriceHistory(text, "p.csv"), AmbiguousDates);
  EXPECT_EQ(Rows(ParsePriceHistory(text, "p.csv", SlashedDates::DayFirst)),
            "2024.0102 - 1 2 1 1 -\n2024.0103 - 1 2 1 1 -\n");
  EXPECT_EQ(Rows(ParsePriceHistory(text, "p.csv", SlashedDates::MonthFirst)),
            "2024.0201 - 1 2 1 1 -\n2024.0301 - 1 2 1 1 -\n");
  EXPECT_ERROR(SlashedDatesNamed("ymd"), "'ymd' is not an order of slashed dates: mdy or dmy");
}

struct RefusalCase {
  const char* name;
  const char* text;
  const char* message;
};

class PriceFileRefusals : public testing::TestWithParam<RefusalCase> {};

// A header whose Close stands past the 64 columns read says so; a line longer than any
// row of prices is refused at once, in text and on disk, before the rest is read.
// Every day of a span read as a dashed date falls on chrono's day for it.
void ExpectEveryDayRead(std::chrono::sys_days from, std::chrono::sys_days to) {
  std::string text = "Date,Open,High,Low,Close\n";
  for (std::chrono::sys_days day = from; day <= to; day += std::chrono::days{1}) {
    const std::chrono::year_month_day date{day};
    char row[32];
    std::snprintf(row, sizeof row, "%04d-%02u-%02u,1,1,1,1\n", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    text += row;
  }
  const PriceHistory history = ParsePriceHistory(text, "days.csv");
  ASSERT_EQ(history.bars.size(), static_cast<std::size_t>((to - from).count() + 1));
  for (std::size_t i = 0; i < history.bars.size(); ++i)
    ASSERT_EQ(history.bars[i].Day(), from + std::chrono::days{static_cast<int>(i)}) << "row " << i + 2;
}

// The four years about each century's turn (1600 and 2000 leap, 1700 and 1900 not), and
// the Gregorian calendar's first and last years read; a day no month has is refused.
TEST(PriceFile, ReadsEveryDayOfTheCenturiesTurnsAndRefusesDaysNoMonthHas) {
  using std::chrono::year;
  for (const int turn : {1600, 1700, 1800, 1900, 2000, 2100, 9900})
    ExpectEveryDayRead(std::chrono::sys_days{year{turn - 2} / 1 / 1}, std::chrono::sys_days{year{turn + 2} / 12 / 31});
  ExpectEveryDayRead(std::chrono::sys_days{year{1583} / 1 / 1}, std::chrono::sys_days{year{1584} / 12 / 31});
  ExpectEveryDayRead(std::chrono::sys_days{year{9998} / 1 / 1}, std::chrono::sys_days{year{9999} / 12 / 31});
  for (const char* day : {"1700-02-29", "2023-02-29", "2024-02-30", "2024-04-31", "2024-13-01", "2024-00-10", "2024-01-00",
                          "1582-12-31", "2024-01-32"})
    EXPECT_ERROR(ParsePriceHistory(std::string("Date,Open,High,Low,Close\n") + day + ",1,1,1,1\n", "d.csv"),
                 std::string("d.csv:2: '") + day + "' is not a date");
  // Past the month's last day after a day of the month.
  for (const char* days : {"2024-04-30,1,1,1,1\n2024-04-31", "2023-02-28,1,1,1,1\n2023-02-29", "2024.02.29,1,1,1,1\n2024.02.30"})
    EXPECT_ERROR(ParsePriceHistory(std::string("Date,Open,High,Low,Close\n") + days + ",1,1,1,1\n", "d.csv"),
                 "d.csv:3: '" + std::string(days).substr(19) + "' is not a date");
}

TEST(PriceFile, EveryGregorianDayReads) {
  SKIP_UNLESS_EXHAUSTIVE();
  ExpectEveryDayRead(std::chrono::sys_days{std::chrono::year{1583} / 1 / 1}, std::chrono::sys_days{std::chrono::year{9999} / 12 / 31});
}

TEST(PriceFile, AHeaderPastItsColumnsOrALineTooLongIsRefusedSayingSo) {
  std::string header = "Date,Open,High,Low";
  for (int i = 0; i < 70; ++i) header += ",x" + std::to_string(i);
  EXPECT_ERROR(ParsePriceHistory(header + ",Close\n2024-01-02,1,2,1,1\n", "p.csv"),
               "p.csv:1: the header names no Close column among its first 64 (of 75)");
  const std::string longLine = "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1" + std::string(70000, ' ') + "\n";
  EXPECT_ERROR(ParsePriceHistory(longLine, "p.csv"), "p.csv:2: a line of more than 65536 bytes: no row of prices is so long");
  const std::string path = testing::TempDir() + "one_long_line.csv";
  {
    std::ofstream file(path, std::ios::binary);
    file << std::string(200000, 'D');
  }
  EXPECT_ERROR(ReadPriceHistory(path), path + ":1: a line of more than 65536 bytes: no row of prices is so long");
  std::remove(path.c_str());
}

TEST_P(PriceFileRefusals, NameTheFirstLineAndCountTheOthers) {
  EXPECT_ERROR(ParsePriceHistory(GetParam().text, "p.csv"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PriceFileRefusals,
    testing::Values(
        RefusalCase{"HighBelowLow", "Date,Open,High,Low,Close\n2024-01-02,1,2,3,1\n",
                    "p.csv:2: the high '2' is below the low '3'"},
        // 971,891,005,245 seconds wrapped round to the year 32768 and passed as a date.
        RefusalCase{"UnixSecondsPastTheYear9999", "time,open,high,low,close\n971891005245,1,2,1,1\n",
                    "p.csv:2: '971891005245' is not a date: as Unix seconds it lies past the year 9999 (Unix "
                    "milliseconds are not read: divide them by 1000)"},
        RefusalCase{"UnixSecondsOfTheYear10000", "time,open,high,low,close\n253402300800,1,2,1,1\n",
                    "p.csv:2: '253402300800' is not a date: as Unix seconds it lies past the year 9999 (Unix "
                    "milliseconds are not read: divide them by 1000)"},
        RefusalCase{"OpenOutsideTheRange", "Date,Open,High,Low,Close\n2024-01-02,0.5,2,1,1\n",
                    "p.csv:2: the open '0.5' is outside the low '1' to the high '2'"},
        RefusalCase{"CloseOutsideTheRange", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,2.01\n",
                    "p.csv:2: the close '2.01' is outside the low '1' to the high '2'"},
        RefusalCase{"TwoBarsAtOneTime", "Date,Time,Open,High,Low,Close\n2024-01-02,09:30,1,2,1,1\n2024-01-02,09:30,1,2,1,1\n",
                    "p.csv:3: a second bar at 2024.0102 09:30"},
        RefusalCase{"OutOfOrder", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-04,1,2,1,1\n2024-01-03,1,2,1,1\n",
                    "p.csv:4: the bar at 2024.0103 is out of the file's time order"},
        RefusalCase{"FirstOfManyWithTheirCount",
                    "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-13-02,1,2,1,1\n2024-01-04,1,x,1,1\n2024-01-05,1,2\n",
                    "p.csv:3: '2024-13-02' is not a date (and 2 more lines refused)"},
        // Four prices too long on one line are one line refused.
        RefusalCase{"OneLineOfManyLongPrices",
                    "Date,Open,High,Low,Close\n2024-01-02,999999999999999999,999999999999999999,999999999999999999,"
                    "999999999999999999\n2024-01-03,1.5,1.5,1.5,1.5\n",
                    "p.csv:2: a price of more than 18 digits at the file's 1 decimals"},
        // Newest first: the file's first line refused is named, not the oldest bar's.
        RefusalCase{"LongPricesOfANewestFirstFile",
                    "Date,Open,High,Low,Close\n2024-01-04,1.5,1.5,1.5,1.5\n2024-01-03,999999999999999999,"
                    "999999999999999999,999999999999999999,999999999999999999\n2024-01-02,999999999999999999,"
                    "999999999999999999,999999999999999999,999999999999999999\n",
                    "p.csv:3: a price of more than 18 digits at the file's 1 decimals (and 1 more lines refused)"},
        RefusalCase{"NotATime", "Date,Time,Open,High,Low,Close\n2024-01-02,25:00,1,2,1,1\n", "p.csv:2: '25:00' is not a time"},
        RefusalCase{"TicksAmongDecimals", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1-00,2,1,1\n",
                    "p.csv:3: '1-00' is in ticks in a file of decimals"},
        RefusalCase{"NoHighColumn", "Date,Open,Low,Close\n2024-01-02,1,1,1\n", "p.csv:1: the header names no High column"},
        RefusalCase{"ContradictorySlashedDates", "Date,Open,High,Low,Close\n13/01/2024,1,2,1,1\n01/13/2024,1,2,1,1\n",
                    "p.csv:3: '01/13/2024' puts the day first where an earlier date put the month first, or the other way"},
        RefusalCase{"NoBars", "Date,Open,High,Low,Close\n2024-01-02,null,null,null,null\n", "p.csv holds no bars"},
        RefusalCase{"LongJunkCut", "Date,Open,High,Low,Close\n2024-01-02,1,2222222222222222222222222222222222222222222222,1,1\n",
                    "p.csv:2: '2222222222222222222222222222222222222222...' is not a price"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(PriceFile, ALastLineWithoutItsEndIsARowOnlyOnceTheFileIsStill) {
  namespace fs = std::filesystem;
  const std::string path = testing::TempDir() + "prices_being_written.csv";
  // The last row's volume, 123456, is written as far as "12".
  std::ofstream(path) << "Date,Open,High,Low,Close,Volume\n2024-01-02,1,2,1,1,123456\n2024-01-03,1,2,1,1,12";
  EXPECT_EQ(Rows(ReadPriceHistory(path)), "2024.0102 - 1 2 1 1 123456\n");
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(kStillSeconds + 1));
  EXPECT_EQ(Rows(ReadPriceHistory(path)), "2024.0102 - 1 2 1 1 123456\n2024.0103 - 1 2 1 1 12\n");
  std::remove(path.c_str());
}

TEST(PriceFile, RefusesWhatIsNotARegularFile) {
  EXPECT_ERROR(ReadPriceHistory("/proc/self"), "/proc/self is not a file of prices");
  EXPECT_THROW(ReadPriceHistory("/no/such/prices.csv"), Error);
  const std::string path = testing::TempDir() + "prices_read.csv";
  std::ofstream(path) << "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n";
  EXPECT_EQ(Rows(ReadPriceHistory(path)), "2024.0102 - 1 2 1 1 -\n");
}

}  // namespace
}  // namespace velmora
