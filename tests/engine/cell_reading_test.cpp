// What the cells show after the actions since the last Start.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/cell_reading.h"
#include "engine/trading_calendar.h"

namespace velmora {
namespace {

using Kind = CellReading::Kind;

// A null calendar stands for plain day or week steps; the trading-day test passes a real one
// instead.
RecordedAction Dates(const char* firstDate, bool weeks = false) { return {GridAction::Dates, firstDate, weeks, nullptr}; }
RecordedAction Plain(GridAction action) { return {action, {}, false, nullptr}; }

TEST(ReadingAfter, EachActionAsTheCellsShowIt) {
  EXPECT_EQ(ReadingAfter({}).kind, Kind::Numbers);
  // Centre leaves counted numbers in the cells, so it reads like no action at all.
  EXPECT_EQ(ReadingAfter({Plain(GridAction::Centre)}).kind, Kind::Numbers);
  EXPECT_EQ(ReadingAfter({Plain(GridAction::Start), Plain(GridAction::Bonds)}).kind, Kind::Bonds);
  EXPECT_EQ(ReadingAfter({Plain(GridAction::Prices)}).kind, Kind::Prices);
  // The last relabelling wins, so Prices followed by Bonds reads as Bonds.
  EXPECT_EQ(ReadingAfter({Plain(GridAction::Prices), Plain(GridAction::Bonds)}).kind, Kind::Bonds);

  const CellReading days = ReadingAfter({Dates("2000.0101")});
  EXPECT_EQ(days.kind, Kind::Dates);
  EXPECT_EQ(std::floor(days.datesStartDay), 2451545);  // its Julian Day Number
  EXPECT_EQ(days.dateStepDays, 1);
  EXPECT_EQ(ReadingAfter({Dates("2000.0101", true)}).dateStepDays, 7);
  // Bonds after Dates shows quotes, whatever it read as dates.
  EXPECT_EQ(ReadingAfter({Dates("2000.0101"), Plain(GridAction::Bonds)}).kind, Kind::Bonds);
}

TEST(ReadingAfter, ADatesThatCouldNotReadItsDateLeftNumbers) {
  // The action is on record although its date is unreadable; ReadingAfter must fall back to
  // Numbers instead of raising an error.
  EXPECT_EQ(ReadingAfter({Dates("soon")}).kind, Kind::Numbers);
}

TEST(ReadingAfter, DatesInTradingDaysStepOneTradingDay) {
  auto weekdays = std::make_shared<const TradingCalendar>(TradingCalendarKind::Weekdays, std::vector<std::chrono::sys_days>{});
  const CellReading reading = ReadingAfter({{GridAction::Dates, "2000.0103", false, weekdays}});
  EXPECT_EQ(reading.kind, Kind::Dates);
  // 3 January 2000 is a Monday, so the start is already a trading day: 2451545 for the 1st, plus
  // two.
  EXPECT_EQ(reading.datesStartDay, 2451547);
  // Compares pointers, so the reading must carry the same calendar object the action held, not an
  // equal copy.
  EXPECT_EQ(reading.tradingDays, weekdays);
}

}  // namespace
}  // namespace velmora
