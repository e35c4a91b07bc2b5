/*
 * Checks the answers given about one cell: the date its number stands for, the cell that shows a
 * given day, and the price text of its number. Readings are built from grid actions, and one built
 * from no actions holds plain numbers, for which the date questions have no answer.
 */
#include "engine/cell_answers.h"

#include <gtest/gtest.h>

#include "engine/cell_reading.h"

namespace velmora {
namespace {

using std::chrono::sys_days;
using std::chrono::year;

CellReading DatesFrom(const char* firstDate, bool weeks, std::shared_ptr<const TradingCalendar> trading = nullptr) {
  return ReadingAfter({{GridAction::Dates, firstDate, weeks, std::move(trading)}});
}

TEST(DateOfCellNumber, NumberOneIsTheFirstDateAndEachNumberAStepOn) {
  EXPECT_EQ(DateOfCellNumber(DatesFrom("2000.0324", false), 1), sys_days{year{2000} / 3 / 24});
  // Nine is eight steps past the first date: 24 March plus 8 days is 1 April, a Saturday, which
  // counts as no calendar is given.
  EXPECT_EQ(DateOfCellNumber(DatesFrom("2000.0324", false), 9), sys_days{year{2000} / 4 / 1});
  // In weeks, number 3 is two steps on, 14 days.
  EXPECT_EQ(DateOfCellNumber(DatesFrom("2000.0324", true), 3), sys_days{year{2000} / 4 / 7});
  // In weekdays, number 2 after a Friday is the Monday.
  const auto weekdays = std::make_shared<TradingCalendar>(TradingCalendarKind::Weekdays);
  EXPECT_EQ(DateOfCellNumber(DatesFrom("2024.0105", false, weekdays), 2), sys_days{year{2024} / 1 / 8});
  // No date on a square of numbers.
  EXPECT_EQ(DateOfCellNumber(ReadingAfter({}), 5), std::nullopt);
}

TEST(CellShowingDay, TheFirstCellInReadingOrderThatShowsTheDay) {
  CellMatrix cells(3, 1);
  cells.SetCellText(0, 0, "032400");
  cells.SetCellText(1, 0, "032500");
  cells.SetCellText(2, 0, "032500");
  const CellReading dates = DatesFrom("2000.0324", false);
  // Columns 1 and 2 both show 25 March; the earlier one is returned.
  EXPECT_EQ(CellShowingDay(cells, dates, sys_days{year{2000} / 3 / 25}), (CellPlace{1, 0}));
  EXPECT_EQ(CellShowingDay(cells, dates, sys_days{year{2000} / 3 / 26}), std::nullopt);
  EXPECT_EQ(CellShowingDay(cells, ReadingAfter({}), sys_days{year{2000} / 3 / 25}), std::nullopt);
}

TEST(CellPriceText, TheMapsPriceOfTheNumberElseTheCellsOwn) {
  // Number 1 has the map's first price, so 7 is six steps up: 1.0850 + 6 x 0.0001 = 1.0856.
  EXPECT_EQ(CellPriceText("7", 7, PriceMap("1.0850", "0.0001"), '.'), "1.0856");
  EXPECT_EQ(CellPriceText("7", 7, std::nullopt, '.'), "7");
  // Without a map the cell's text comes back as written, and the number 3 plays no part.
  EXPECT_EQ(CellPriceText("1,5", 3, std::nullopt, ','), "1,5");
}

}  // namespace
}  // namespace velmora
