#include "engine/trading_calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "error_matchers.h"
#include "engine/trading_dates.h"

namespace velmora {
namespace {

using namespace std::chrono;

// The start of a span is not counted and its end is, so the span begins on 31 December of the year
// before to take in 1 January of y.
std::int64_t TradingDaysOfYear(const TradingCalendar& calendar, int y) {
  return calendar.TradingDaysBetween(sys_days{year{y - 1} / December / 31}, sys_days{year{y} / December / 31});
}

// The market's published counts of trading days per year.
TEST(TradingCalendar, UsEquitiesMeetsThePublishedCountsPerYear) {
  const TradingCalendar market(TradingCalendarKind::UsEquities);
  struct Count {
    int year;
    std::int64_t days;
  };
  // The totals catch closures that no yearly holiday rule gives: 2001 has 261 weekdays, less 9
  // holidays and the 4 days closed in September, which leaves 248.
  const Count counts[] = {{2001, 248}, {2012, 250}, {2018, 251}, {2020, 253},
                          {2021, 252}, {2022, 251}, {2023, 250}, {2024, 252}};
  for (const Count& c : counts) EXPECT_EQ(TradingDaysOfYear(market, c.year), c.days) << c.year;
}

TEST(TradingCalendar, TheTradingDayAfterACountIsTheOneSteppedTo) {
  for (const TradingCalendarKind kind : {TradingCalendarKind::EveryDay, TradingCalendarKind::UsEquities}) {
    // The added closure, a Friday, lies between the start and the 2999th day of both calendars, so
    // the largest count agrees only if both functions skip it.
    const TradingCalendar calendar(kind, {sys_days{year{2030} / July / 5}});
    const sys_days start{year{2024} / December / 30};
    const std::vector<sys_days> stepped = TradingDaysFrom(calendar, start, 3000);
    // Count 0 is the start itself. On the market calendar 31 December 2024 is 1 and 2025 has 250
    // trading days, so 251 is 31 December 2025 and 252 falls in the next year.
    for (std::int64_t count : {0, 1, 2, 3, 250, 251, 252, 253, 1500, 2999}) {
      EXPECT_EQ(TradingDayAfter(calendar, start, count), stepped[static_cast<std::size_t>(count)]) << count;
    }
  }
  // December has at most 23 weekdays, so the 30th would need a year beyond 32767, the largest
  // std::chrono::year holds.
  EXPECT_ERROR(TradingDayAfter(TradingCalendar(TradingCalendarKind::Weekdays), sys_days{year{32767} / December / 1}, 30),
               "The trading days from 32767.1201 run past the year 32767 before the 30th: take a smaller square");
}

TEST(TradingCalendar, KnownHolidaysAndOpenDays) {
  const TradingCalendar market(TradingCalendarKind::UsEquities);
  struct Day {
    year_month_day date;
    bool open;
  };
  const Day days[] = {
      {year{2021} / December / 31, true},   // New Year's Day 2022 is a Saturday: no weekday taken
      {year{2021} / December / 24, false},  // Christmas on a Saturday: the Friday before
      {year{2022} / June / 20, false},      // Juneteenth on a Sunday: the Monday after
      {year{2021} / June / 18, true},       // no Juneteenth before 2022
      {year{2023} / January / 2, false},    // New Year's Day on a Sunday: the Monday after
      {year{1997} / January / 20, true},    // no Martin Luther King Jr. Day before 1998
      {year{1998} / January / 19, false},
      {year{2024} / March / 29, false},     // Good Friday
      {year{2000} / April / 21, false},     // Good Friday, Easter on 23 April
      {year{2024} / May / 27, false},       // Memorial Day
      {year{2020} / July / 3, false},       // Independence Day on a Saturday
      {year{2024} / November / 28, false},  // Thanksgiving
      {year{2024} / November / 29, true},
      {year{2001} / September / 14, false},
      {year{2001} / September / 17, true},
      {year{2025} / January / 9, false},
      {year{2024} / March / 30, false},     // a Saturday
  };
  for (const Day& d : days) EXPECT_EQ(market.IsTradingDay(sys_days{d.date}), d.open) << DateTextOfDay(sys_days{d.date});
}

TEST(TradingCalendar, CountsLikeTheDayCountBothWays) {
  const sys_days monday{year{2024} / January / 15};  // Martin Luther King Jr. Day
  const sys_days nextMonday = monday + days{7};
  const TradingCalendar everyDay(TradingCalendarKind::EveryDay);
  const TradingCalendar weekdays(TradingCalendarKind::Weekdays);
  const TradingCalendar market(TradingCalendarKind::UsEquities);
  EXPECT_EQ(everyDay.TradingDaysBetween(monday, nextMonday), 7);
  EXPECT_EQ(weekdays.TradingDaysBetween(monday, nextMonday), 5);
  EXPECT_EQ(market.TradingDaysBetween(monday, nextMonday), 5);  // the holiday is the first day, not counted
  // Starting on the Sunday puts the holiday inside the span, yet the count stays 5: the 16th to
  // the 19th and the 22nd.
  EXPECT_EQ(market.TradingDaysBetween(monday - days{1}, nextMonday), 5);
  // Swapped ends negate the forward count of the same days. Leaving out the 22nd as the new start
  // would give -4 instead.
  EXPECT_EQ(market.TradingDaysBetween(nextMonday, monday), -5);
  EXPECT_EQ(market.TradingDaysBetween(monday, monday), 0);
  // The user's own closures come off every calendar.
  const TradingCalendar withOwn(TradingCalendarKind::Weekdays, {monday + days{2}});
  EXPECT_EQ(withOwn.TradingDaysBetween(monday, nextMonday), 4);
}

TEST(TradingCalendar, BeforeNineteenSeventyOneAndUnknownNamesAreRefused) {
  const TradingCalendar market(TradingCalendarKind::UsEquities);
  EXPECT_ERROR(market.IsTradingDay(sys_days{year{1970} / December / 31}),
               "The us-equities calendar begins in 1971: 1970.1231 is earlier");
  // An early start is enough to refuse the span, even though its end lies in 1971.
  EXPECT_ERROR(market.TradingDaysBetween(sys_days{year{1970} / December / 26}, sys_days{year{1971} / January / 8}),
               "The us-equities calendar begins in 1971: 1970.1226 is earlier");
  // Plain weekdays have no first year and no holidays: Friday 1 January counts, then the 4th to
  // the 8th, making 6.
  EXPECT_EQ(TradingCalendar(TradingCalendarKind::Weekdays).TradingDaysBetween(sys_days{year{1970} / December / 31},
                                                                             sys_days{year{1971} / January / 8}),
            6);
  EXPECT_EQ(TradingCalendarNamed("us-equities"), TradingCalendarKind::UsEquities);
  EXPECT_ERROR(TradingCalendarNamed("nyse"), "'nyse' is not a calendar: calendar, weekdays or us-equities");
}

TEST(TradingDaysFrom, TheStartThenEachTradingDayAfterIt) {
  const TradingCalendar market(TradingCalendarKind::UsEquities);
  const sys_days saturday{year{2024} / January / 13};
  const std::vector<sys_days> found = TradingDaysFrom(market, saturday, 3);
  EXPECT_EQ(found, (std::vector<sys_days>{saturday, sys_days{year{2024} / January / 16}, sys_days{year{2024} / January / 17}}));
  EXPECT_ERROR(TradingDaysFrom(TradingCalendar(TradingCalendarKind::Weekdays), sys_days{year{32767} / December / 20}, 100),
               "The trading days from 32767.1220 run past the year 32767 before the 100th: take a smaller square");
  // The same refusal from the count alone, before any day is listed.
  const TradingCalendar weekdays(TradingCalendarKind::Weekdays);
  EXPECT_ERROR(CheckTradingDaysFrom(weekdays, sys_days{year{32767} / December / 20}, 100),
               "The trading days from 32767.1220 run past the year 32767 before the 100th: take a smaller square");
  EXPECT_NO_THROW(CheckTradingDaysFrom(weekdays, sys_days{year{32767} / December / 20}, 8));  // a Wednesday: 8 weekdays left
  EXPECT_ERROR(CheckTradingDaysFrom(weekdays, sys_days{year{32767} / December / 20}, 9),
               "The trading days from 32767.1220 run past the year 32767 before the 9th: take a smaller square");
  EXPECT_ERROR(TradingDaysFrom(market, sys_days{year{1970} / December / 31}, 2),
               "The us-equities calendar begins in 1971: 1970.1231 is earlier");
}

// The walk a year's closed days at a time agrees with asking each day, for every kind of
// calendar, across many year ends, with closures of one's own on a weekday and a weekend.
TEST(TradingDaysFrom, AgreesWithEachDayAskedInTurn) {
  const std::vector<sys_days> own = {sys_days{year{1999} / December / 31}, sys_days{year{2001} / March / 3},
                                     sys_days{year{2010} / January / 4}};
  for (const TradingCalendarKind kind :
       {TradingCalendarKind::EveryDay, TradingCalendarKind::Weekdays, TradingCalendarKind::UsEquities}) {
    const TradingCalendar calendar(kind, own);
    const sys_days start{year{1995} / June / 30};
    const std::vector<sys_days> walked = TradingDaysFrom(calendar, start, 6000);
    std::vector<sys_days> asked{start};
    for (sys_days day = start; asked.size() < walked.size();) {
      day += days{1};
      if (calendar.IsTradingDay(day)) asked.push_back(day);
    }
    EXPECT_EQ(walked, asked) << static_cast<int>(kind);
    for (int y = 1996; y <= 2015; ++y) {
      EXPECT_EQ(calendar.TradingDaysOfYear(y),
                calendar.TradingDaysBetween(sys_days{year{y - 1} / December / 31}, sys_days{year{y} / December / 31}))
          << y;
    }
  }
}

TEST(HolidayFile, DatesCommentsAndBlankLines) {
  const std::vector<sys_days> closures = ReadHolidayFile("# our closures\n2024-03-04\n\n  2024.0305  # a Tuesday\n", "h.txt");
  EXPECT_EQ(closures, (std::vector<sys_days>{sys_days{year{2024} / March / 4}, sys_days{year{2024} / March / 5}}));
  EXPECT_ERROR(ReadHolidayFile("2024-03-04\n2024-02-30\n", "h.txt"),
               "Line 2 of h.txt, '2024-02-30', is not a date such as 2024-03-04 or 2024.0304");
  EXPECT_ERROR(ReadHolidayFile("soon\n", "h.txt"), "Line 1 of h.txt, 'soon', is not a date such as 2024-03-04 or 2024.0304");
  EXPECT_ERROR(ReadHolidayFile("2024.1304\n", "h.txt"),
               "Line 1 of h.txt, '2024.1304', is not a date such as 2024-03-04 or 2024.0304");
  EXPECT_EQ(ReadHolidayFile("\xEF\xBB\xBF" "2024-03-04\r\n", "h.txt"), (std::vector<sys_days>{sys_days{year{2024} / March / 4}}));
  EXPECT_EQ(DayOfDateText("2024.0117"), sys_days{year{2024} / January / 17});
  EXPECT_EQ(DayOfDateText("2024.0229"), sys_days{year{2024} / February / 29});
  // Before 15 October 1582 the calendar is Julian: its leap days are days, the ten days
  // the change left out are not.
  EXPECT_EQ(DayOfDateText("1500.0301") - DayOfDateText("1500.0229"), days{1});
  EXPECT_EQ(DayOfDateText("1582.1015") - DayOfDateText("1582.1004"), days{1});
  for (const char* bad : {"2024.1332", "2023.0229", "2024.0100", "2024.3", "2024", "1582.1005", "1582.1014", "1500.0230",
                          "1700.0229"}) {
    EXPECT_ERROR(DayOfDateText(bad), std::string("'") + bad + "' is not a valid date");
  }
  EXPECT_EQ(DateTextOfDay(sys_days{year{2024} / January / 17}), "2024.0117");
}

// A bad line is quoted short and whole: a long line is cut, and a NUL or an escape byte
// is shown rather than ending or driving the message.
TEST(HolidayFile, ABadLineIsQuotedShortAndVisible) {
  EXPECT_ERROR(ReadHolidayFile(std::string(10'000'000, 'x'), "h.txt"),
               "Line 1 of h.txt, '" + std::string(40, 'x') + "...', is not a date such as 2024-03-04 or 2024.0304");
  EXPECT_ERROR(ReadHolidayFile(std::string("2024\0-03-04\x1b[2J", 15), "h.txt"),
               "Line 1 of h.txt, '2024\\x00-03-04\\x1b[2J', is not a date such as 2024-03-04 or 2024.0304");
}

// What is not a regular file of a sane size is refused, saying why, before it is read.
TEST(HolidayFile, OnlyARegularFileOfASaneSizeIsRead) {
  const std::string refused = "Cannot read the holiday file 'h': ";
  EXPECT_ERROR(ReadHolidayFileAt("/tmp", "h"), refused + "it is not a file of dates");
  EXPECT_ERROR(ReadHolidayFileAt("/dev/zero", "h"), refused + "it is not a file of dates");
  EXPECT_ERROR(ReadHolidayFileAt("/proc/self/mem", "h"), refused + "Input/output error");
  EXPECT_ERROR(ReadHolidayFileAt("/nonexistent/h.txt", "h"), refused + "No such file or directory");
  const std::string big = testing::TempDir() + "velmora_big_holidays";
  std::ofstream(big) << std::string(kLargestHolidayFile + 1, '#');
  EXPECT_ERROR(ReadHolidayFileAt(big, "h"), refused + "it is over 1 MB, more than any calendar's closures");
  std::ofstream(big) << "2024-03-04\n";
  EXPECT_EQ(ReadHolidayFileAt(big, "h"), (std::vector<sys_days>{sys_days{year{2024} / March / 4}}));
  std::remove(big.c_str());
}

}  // namespace
}  // namespace velmora
