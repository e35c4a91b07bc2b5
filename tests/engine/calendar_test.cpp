/*
 * Checks the conversion between date texts of the form year.MMDD and Julian Day numbers, in both
 * directions. Texts are parsed as one decimal number, split into year, month and day, and turned
 * into a day with a small fraction added; the day is then written back as a full or a short date.
 * Days up to 4 October 1582 use the Julian calendar and days from 15 October on the Gregorian one.
 * Expected values come from <chrono>, from integer formulas written out here, and from fixed
 * landmarks. The two tests that walk through every day run only in exhaustive mode.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/calendar.h"
#include "error_matchers.h"
#include "exhaustive.h"
#include "engine/numeric_text.h"

namespace velmora {
namespace {

using namespace std::chrono;

// The Julian Day Number of a proleptic Gregorian date, by <chrono>.
double ChronoDayNumber(const year_month_day& date) {
  // 2440588 is the Julian Day Number of 1 January 1970, where sys_days counts from zero.
  return sys_days(date).time_since_epoch().count() + 2440588.0;
}

std::string DateText(int y, unsigned m, unsigned d) {
  return std::to_string(y) + "." + (m < 10 ? "0" : "") + std::to_string(m) + (d < 10 ? "0" : "") +
         std::to_string(d);
}

std::string ShortDate(int y, unsigned m, unsigned d) {
  const std::string text = DateText(y, m, d);
  const std::string year = std::to_string(y);
  // Month and day are followed by the third and fourth characters of the year's text, so 12345
  // gives 34, 999 gives 9 and -4712 gives 71. The size test keeps substr from starting past the
  // end of a one-digit year.
  return text.substr(year.size() + 1) + (year.size() > 2 ? year.substr(2, 2) : "");
}

// Reads the text of an existing day, checks its day number and fraction, and converts
// the day back: the same date, in the calendar it was read in.
void ExpectDay(int y, unsigned m, unsigned d, double dayNumber) {
  const std::string text = DateText(y, m, d);
  const double day = DateTextToJulianDay(text);
  ASSERT_EQ(std::floor(day), dayNumber) << text;
  // The fraction must be above zero, not merely small: it keeps rounding errors in the decimal
  // text from dropping the day below its whole number.
  ASSERT_GT(day - dayNumber, 0) << text;
  ASSERT_LT(day - dayNumber, 2e-7) << text;
  ASSERT_EQ(JulianDayToDateText(day), text);
  ASSERT_EQ(JulianDayToShortDate(day), ShortDate(y, m, d)) << text;
}

TEST(Calendar, EveryGregorianDayFrom1582To9999AgreesWithChrono) {
  SKIP_UNLESS_EXHAUSTIVE();
  for (sys_days day = sys_days{year{1582} / October / 15}; day <= sys_days{year{9999} / December / 31};
       day += days{1}) {
    const year_month_day date{day};
    ExpectDay(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
              static_cast<unsigned>(date.day()), ChronoDayNumber(date));
  }
}

TEST(Calendar, EveryJulianCalendarDayFromYearOneTo1582IsOneDayAfterTheLastAndReadsBack) {
  SKIP_UNLESS_EXHAUSTIVE();
  // 1 January of year 1 in the Julian calendar is Julian Day 1721424.
  double dayNumber = 1721424;
  for (int y = 1; y <= 1582; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      // February is leap every fourth year without the century exception, which <chrono> would
      // apply; the other months have the same length in both calendars, so any year serves to look
      // them up.
      const unsigned length = m == 2 ? (y % 4 == 0 ? 29 : 28)
                                     : static_cast<unsigned>((year{2001} / month{m} / last).day());
      for (unsigned d = 1; d <= length; ++d) {
        // 4 October 1582 is the last day of the Julian calendar here, and the walk ends after it.
        if (y == 1582 && (m > 10 || (m == 10 && d > 4))) return;
        ExpectDay(y, m, d, dayNumber++);
      }
    }
  }
}

TEST(Calendar, EveryDayFrom1500To1600ReadsBackAsItself) {
  // 1 January 1500 (Julian calendar) to 31 December 1600 (Gregorian): one day a step,
  // 4 October 1582 followed by 15 October.
  for (double dayNumber = 2268933; dayNumber <= 2305813; ++dayNumber) {
    const std::string text = JulianDayToDateText(dayNumber);
    ASSERT_EQ(std::floor(DateTextToJulianDay(text)), dayNumber) << text;
  }
  EXPECT_EQ(JulianDayToDateText(2268933), "1500.0101");
  EXPECT_EQ(JulianDayToDateText(2299160), "1582.1004");
  EXPECT_EQ(JulianDayToDateText(2299161), "1582.1015");
  EXPECT_EQ(JulianDayToDateText(2305813), "1600.1231");
}

// Month and day are cut from the decimals in turn, so binary rounding decides the split. 2000.3 is
// held slightly below its value: the month is cut to 29, not 30, and the remainder comes out as
// 100 days. A text without decimals gives month 0 and day 0, with just the added fraction.
TEST(ParseDateText, ReadsYearMonthAndDayWithTheSmallFraction) {
  struct Case {
    const char* text;
    std::int32_t year;
    std::int32_t month;
    double day;  // the day lies in [day, day + 0.0000002)
  };
  const Case cases[] = {
      {"2000.0324", 2000, 3, 24},
      {"2000.03240", 2000, 3, 24},
      {"+2000.0324", 2000, 3, 24},
      {"2.0000324E3", 2000, 3, 24},
      {" 2000.0324 ", 2000, 3, 24},
      {"2000.3", 2000, 29, 100},
      {"2000.03", 2000, 2, 100},
      {"2000.1", 2000, 9, 100},
      {"2000", 2000, 0, 0},
      {"-100.0301", -100, 3, 1},
      {"2000.03245", 2000, 3, 24.5},
  };
  for (const Case& c : cases) {
    const DateParts parts = ParseDateText(c.text);
    EXPECT_EQ(parts.Year, c.year) << c.text;
    EXPECT_EQ(parts.Month, c.month) << c.text;
    EXPECT_GT(parts.Day, c.day) << c.text;
    EXPECT_LT(parts.Day, c.day + 0.0000002) << c.text;
  }
  const DateParts exact = ParseDateText("2000.0324");
  EXPECT_EQ(ParseDateText("2.0000324E3").Day, exact.Day);
  EXPECT_EQ(ParseDateText(" 2000.0324 ").Day, exact.Day);
  EXPECT_NEAR(exact.Day, 24.0000001005, 1e-10);
  EXPECT_NEAR(ParseDateText("2000.3").Day, 100.0000000995, 1e-10);
  EXPECT_NEAR(ParseDateText("2000.03").Day, 100.0000000997, 1e-10);
  EXPECT_EQ(ParseDateText("2000").Day, 0.0000001);
}

TEST(JulianDayNumber, LandmarksAndTheCalendarSwitch) {
  struct Case {
    const char* text;
    double dayNumber;
  };
  // The calendar is chosen by the date as written. 1582.1014 is before the switch and is read as
  // Julian, nine days after 1582.1005, although both fall on days the Gregorian calendar also
  // covers.
  const Case cases[] = {
      {"2000.0324", 2451628}, {"2002.1010", 2452558}, {"2000.0101", 2451545},
      {"1582.1015", 2299161}, {"1582.1014", 2299170}, {"1582.1005", 2299161},
      {"-4712.0101", 0},
  };
  for (const Case& c : cases) {
    const double day = DateTextToJulianDay(c.text);
    EXPECT_EQ(std::floor(day), c.dayNumber) << c.text;
    EXPECT_LT(day - c.dayNumber, 2e-7) << c.text;
  }
}

// Months and days out of range carry over instead of failing. 2000.3 is month 29, day 100: month
// 29 is May 2002, and its hundredth day is 8 August. 2000 is month 0, day 0: the day before 1
// December 1999, so 30 November.
TEST(JulianDayToDateText, RollsOverAndWritesInTheCalendarOfTheDay) {
  struct Case {
    const char* text;
    const char* date;
    const char* shortDate;
  };
  const Case cases[] = {
      // read              written        short
      {"2000.0324", "2000.0324", "032400"},
      {"2002.1010", "2002.1010", "101002"},
      {"1582.1014", "1582.1024", "102482"},
      {"999.1231", "999.1231", "12319"},
      {"99.1231", "99.1231", "1231"},
      {"1500.0101", "1500.0101", "010100"},
      {"1582.1004", "1582.1004", "100482"},
      {"2000.3", "2002.0808", "080802"},
      {"2000.03", "2000.0510", "051000"},
      {"2000.1", "2000.1209", "120900"},
      {"2000.1000", "2000.1209", "120900"},
      {"2000", "1999.1130", "113099"},
      {"2023.0229", "2023.0301", "030123"},
      {"2000.1301", "2001.0101", "010101"},
      {"2000.0132", "2000.0201", "020100"},
      {"2000.0229", "2000.0229", "022900"},
      {"2100.0229", "2100.0301", "030100"},
      {"-4712.0101", "-4712.0101", "010171"},
      {"2000.03245", "2000.0325", "032500"},
      {"12345.0324", "12345.0324", "032434"},
      {"10000.0101", "10000.0101", "010100"},
      {"5.0101", "5.0101", "0101"},
  };
  for (const Case& c : cases) {
    const double day = DateTextToJulianDay(c.text);
    EXPECT_EQ(JulianDayToDateText(day), c.date) << c.text;
    EXPECT_EQ(JulianDayToShortDate(day), c.shortDate) << c.text;
  }
}

// Fliegel and Van Flandern in plain 64-bit integers, exact for these magnitudes.
std::string FliegelDateText(std::int64_t dayNumber) {
  // The divisions cut toward zero, which is right only while the shifted day is not negative.
  // 146097 is the days in 400 Gregorian years. Months are counted from March, and j / 11 moves
  // January and February into the next year. Day 2299161 gives n = 64, i = 82, j = 8, d = 15: 15
  // October 1582.
  std::int64_t l = dayNumber + 68569;
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = (l + 1) * 4000 / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  const std::int64_t d = l - 2447 * j / 80;
  l = j / 11;
  const std::int64_t m = j + 2 - 12 * l;
  const std::int64_t y = (n - 49) * 100 + i + l;
  const auto twoDigits = [](std::int64_t v) { return (v >= 10 ? "" : "0") + std::to_string(v); };
  return std::to_string(y) + "." + twoDigits(m) + twoDigits(d);
}

// The Julian calendar in plain 64-bit integers with floored quotients.
std::string JulianCalendarDateText(std::int64_t dayNumber) {
  // Plain division would cut negative days toward zero and shift them by one; this rounds down for
  // a positive divisor. Below, 1461 is the days in four Julian years and 153 those in five months
  // from March. Day 0 gives d = 87, e = 306, m = 10: 1 January -4712.
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); };
  const std::int64_t c = dayNumber + 32082;
  const std::int64_t d = floorDiv(4 * c + 3, 1461);
  const std::int64_t e = c - floorDiv(1461 * d, 4);
  const std::int64_t m = floorDiv(5 * e + 2, 153);
  const std::int64_t day = e - floorDiv(153 * m + 2, 5) + 1;
  const std::int64_t month = m + 3 - 12 * (m / 10);
  const std::int64_t y = d - 4800 + m / 10;
  const auto twoDigits = [](std::int64_t v) { return (v >= 10 ? "" : "0") + std::to_string(v); };
  return std::to_string(y) + "." + twoDigits(month) + twoDigits(day);
}

TEST(JulianDayToDateText, HugeDaysAgreeOnBothSidesOfTheFastRange) {
  for (double base : {0x1p40, 0x1p45, 0x1p49, -0x1p40, -0x1p44}) {
    for (double offset = -70000; offset <= 70000; offset += 1111) {
      const double day = base + offset;
      // The cast cuts toward zero, so a whole positive day stays as it is, while a negative one
      // moves up by one: -10 + 0.5 becomes -9.
      const auto whole = static_cast<std::int64_t>(day + 0.5);
      EXPECT_EQ(JulianDayToDateText(day), base > 0 ? FliegelDateText(whole) : JulianCalendarDateText(whole))
          << day;
    }
  }
}

TEST(JulianDayToDateText, WritesEveryDigitOfAHugeYear) {
  // Not "2.7378997145676E15.0417", which no date field can read back.
  for (double day : {1e14, 1e18, -1e18}) {
    const std::string text = JulianDayToDateText(day);
    EXPECT_EQ(text.find('E'), std::string::npos) << text;
    EXPECT_NO_THROW(TextToReal(text)) << text;
  }
  EXPECT_EQ(JulianDayToDateText(1e14), FliegelDateText(100000000000000));
}

TEST(Calendar, DayCountBetweenTheDefaultDates) {
  // Both days carry fractions that need not be equal, so the difference is rounded: 2452558 -
  // 2451628 = 930.
  EXPECT_EQ(RoundHalfEven(Real(DateTextToJulianDay("2002.1010")) - DateTextToJulianDay("2000.0324")),
            930);
}

TEST(Calendar, ErrorsOfUnreadableAndOversizedTexts) {
  EXPECT_ERROR(ParseDateText("abc"), "'abc' is not a valid floating point value");
  EXPECT_ERROR(ParseDateText(""), "'' is not a valid floating point value");
  EXPECT_ERROR(ParseDateText("1e400"), "Floating point overflow");
  EXPECT_ERROR(ParseDateText("1e300"), "Invalid floating point operation");
  // 4294969296 is 2^32 + 2000, so 2000 is left.
  EXPECT_EQ(ParseDateText("4294969296.0101").Year, 2000);  // the low 32 bits of the year
}

TEST(Calendar, ReadsTheRegionalDecimalSeparator) {
  EXPECT_EQ(DateTextToJulianDay("2000,0324", ','), DateTextToJulianDay("2000.0324"));
  EXPECT_ERROR(ParseDateText("2000.0324", ','), "'2000.0324' is not a valid floating point value");
}

TEST(TodayDateText, WritesTheGivenDay) {
  EXPECT_EQ(TodayDateText(year{2024} / March / 5), "2024.0305");
  EXPECT_EQ(TodayDateText(year{2024} / November / 12), "2024.1112");
  // The year is cut to its first four characters, which keeps the text at nine characters: four
  // digits, the point and four more.
  EXPECT_EQ(TodayDateText(year{12345} / January / 1), "1234.0101");
  const std::string today = TodayDateText();
  EXPECT_EQ(today.size(), 9u);
  EXPECT_EQ(JulianDayToDateText(DateTextToJulianDay(today)), today);
}

}  // namespace
}  // namespace velmora
