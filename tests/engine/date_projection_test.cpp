/*
 * Checks the dates written along a spiral grid. Number n shows the first date plus n - 1 steps of
 * one day or seven, written as month, day and two-digit year. Projected builds the labelled grid
 * from a date text, and the tests read single cells of it.
 */
#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/date_projection.h"
#include "engine/spiral.h"
#include "two_way_cells.h"

namespace velmora {
namespace {

CellMatrix Projected(std::int32_t size, const char* firstDate, bool weeks) {
  CellMatrix cells(size, size);
  BuildLabelledSpiral(cells, SpiralDates(DateTextToJulianDay(firstDate), DateStepDays(weeks)));
  return cells;
}

TEST(SpiralDates, DaysAndWeeksFromTheFirstDateOnTheDefaultGrid) {
  const CellMatrix days = Projected(37, "2000.0324", false);
  const CellMatrix weeks = Projected(37, "2000.0324", true);
  ExpectTwoWayCells(days, weeks, {
      // cell (spiral number)   days      weeks
      {18, 18, "032400", "032400"},  // 1
      {17, 18, "032500", "033100"},  // 2
      {17, 19, "040100", "051900"},  // 9
      {0, 0, "090503", "051724"},    // 1261
      {36, 0, "101103", "012425"},   // 1297
      {36, 36, "111603", "100325"},  // 1333
      {0, 36, "122203", "061226"},   // 1369
  });
}

TEST(SpiralDates, AcrossTheYearEndAndFromHalfADay) {
  const CellMatrix yearEnd = Projected(3, "1999.1231", false);
  EXPECT_EQ(yearEnd.CellText(1, 1), "123199");
  // Cell (0, 1) holds number 2, one day past 31 December 1999.
  EXPECT_EQ(yearEnd.CellText(0, 1), "010100");
  EXPECT_EQ(yearEnd.CellText(0, 0), "010200");
  // The fifth digit makes it the 24th and a half, which shows as the 25th.
  EXPECT_EQ(Projected(3, "2000.03245", false).CellText(1, 1), "032500");
}

TEST(DateStepDays, WeeksWinAndNeitherBoxCountsInDays) {
  EXPECT_EQ(DateStepDays(true), 7);
  EXPECT_EQ(DateStepDays(false), 1);
}

}  // namespace
}  // namespace velmora
