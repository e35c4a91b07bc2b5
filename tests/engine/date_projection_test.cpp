#include <gtest/gtest.h>

#include "calendar.h"
#include "date_projection.h"
#include "spiral.h"

namespace velmora {
namespace {

CellMatrix Projected(std::int32_t size, const char* firstDate, bool weeks) {
  CellMatrix cells(size, size);
  BuildSpiral(cells);
  ProjectDates(cells, DateTextToJulianDay(firstDate), DateStepDays(weeks));
  return cells;
}

TEST(ProjectDates, DaysFromTheFirstDate) {
  const CellMatrix cells = Projected(37, "2000.0324", false);
  EXPECT_EQ(cells.CellText(18, 18), "032400");
  EXPECT_EQ(cells.CellText(17, 18), "032500");  // 2
  EXPECT_EQ(cells.CellText(17, 19), "040100");  // 9
  EXPECT_EQ(cells.CellText(0, 0), "090503");
  EXPECT_EQ(cells.CellText(36, 0), "101103");
  EXPECT_EQ(cells.CellText(36, 36), "111603");
  EXPECT_EQ(cells.CellText(0, 36), "122203");
}

TEST(ProjectDates, WeeksFromTheFirstDate) {
  const CellMatrix cells = Projected(37, "2000.0324", true);
  EXPECT_EQ(cells.CellText(17, 18), "033100");
  EXPECT_EQ(cells.CellText(17, 19), "051900");
  EXPECT_EQ(cells.CellText(0, 0), "051724");
  EXPECT_EQ(cells.CellText(36, 0), "012425");
  EXPECT_EQ(cells.CellText(36, 36), "100325");
  EXPECT_EQ(cells.CellText(0, 36), "061226");
}

TEST(ProjectDates, AcrossTheYearEndAndFromHalfADay) {
  const CellMatrix yearEnd = Projected(3, "1999.1231", false);
  EXPECT_EQ(yearEnd.CellText(1, 1), "123199");
  EXPECT_EQ(yearEnd.CellText(0, 1), "010100");
  EXPECT_EQ(yearEnd.CellText(0, 0), "010200");
  EXPECT_EQ(Projected(3, "2000.03245", false).CellText(1, 1), "032500");
}

TEST(DateStepDays, WeeksWinAndNeitherBoxCountsInDays) {
  EXPECT_EQ(DateStepDays(true), 7);
  EXPECT_EQ(DateStepDays(false), 1);
}

}  // namespace
}  // namespace velmora
