#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cell_matrix.h"
#include "error_matchers.h"
#include "exhaustive.h"
#include "engine/spiral.h"

namespace velmora {
namespace {

// The numbers of a size x size square laid by walking the spiral, independent of the
// fill's closed form: 1 at (size div 2, size div 2); around each odd square (2k-1)^2 one
// step left, then 2k-1 up, 2k right, 2k down and 2k left. Cells off the grid are skipped.
std::vector<std::int64_t> WalkedSpiral(std::int32_t size) {
  std::vector<std::int64_t> numbers(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  std::int64_t col = size / 2;
  std::int64_t row = size / 2;
  std::int64_t number = 1;
  const auto put = [&] {
    if (col >= 0 && row >= 0 && col < size && row < size) {
      numbers[static_cast<std::size_t>(row * size + col)] = number;
    }
  };
  put();
  for (std::int64_t k = 1; k <= size / 2 + 1; ++k) {
    const std::pair<std::int64_t, std::int64_t> legs[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const std::int64_t lengths[] = {1, 2 * k - 1, 2 * k, 2 * k, 2 * k};
    for (std::size_t leg = 0; leg < std::size(legs); ++leg) {
      for (std::int64_t step = 0; step < lengths[leg]; ++step) {
        col += legs[leg].first;
        row += legs[leg].second;
        ++number;
        put();
      }
    }
  }
  return numbers;
}

CellMatrix Spiral(std::int32_t size) {
  CellMatrix cells(size, size);
  BuildSpiral(cells);
  return cells;
}

std::vector<std::vector<std::string>> Rows(const CellMatrix& cells) {
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(cells.RowCount()));
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
      rows[static_cast<std::size_t>(row)].emplace_back(cells.CellText(col, row));
    }
  }
  return rows;
}

void ExpectWalkedSpiral(const CellMatrix& cells) {
  const std::int32_t size = cells.ColCount();
  const std::vector<std::int64_t> walked = WalkedSpiral(size);
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      ASSERT_EQ(cells.CellText(col, row), std::to_string(walked[static_cast<std::size_t>(row * size + col)]))
          << "size " << size << " at (" << col << ", " << row << ")";
    }
  }
}

using Grid = std::vector<std::vector<std::string>>;

TEST(BuildSpiral, SmallSquaresRowByRow) {
  struct Case {
    std::int32_t size;
    Grid rows;
  };
  const Case cases[] = {
      {2, {{"3", "4"}, {"2", "1"}}},
      {3, {{"3", "4", "5"}, {"2", "1", "6"}, {"9", "8", "7"}}},
      {4, {{"13", "14", "15", "16"}, {"12", "3", "4", "5"}, {"11", "2", "1", "6"}, {"10", "9", "8", "7"}}},
      {7,
       {{"31", "32", "33", "34", "35", "36", "37"},
        {"30", "13", "14", "15", "16", "17", "38"},
        {"29", "12", "3", "4", "5", "18", "39"},
        {"28", "11", "2", "1", "6", "19", "40"},
        {"27", "10", "9", "8", "7", "20", "41"},
        {"26", "25", "24", "23", "22", "21", "42"},
        {"49", "48", "47", "46", "45", "44", "43"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(Spiral(c.size)), c.rows) << "size " << c.size;
}

TEST(BuildSpiral, SixIsTheSevenWithoutItsLastColumnAndRow) {
  const Grid seven = Rows(Spiral(7));
  Grid expected;
  for (std::size_t row = 0; row < 6; ++row) expected.emplace_back(seven[row].begin(), seven[row].begin() + 6);
  EXPECT_EQ(Rows(Spiral(6)), expected);
}

TEST(BuildSpiral, MatchesAWalkOfTheSpiralForEverySizeUpTo121) {
  for (std::int32_t size = 2; size <= 121; ++size) ExpectWalkedSpiral(Spiral(size));
}

TEST(BuildSpiral, DefaultSizeCorners) {
  const CellMatrix cells = Spiral(37);
  EXPECT_EQ(cells.CellText(18, 18), "1");
  EXPECT_EQ(cells.CellText(0, 0), "1261");
  EXPECT_EQ(cells.CellText(36, 0), "1297");
  EXPECT_EQ(cells.CellText(36, 36), "1333");
  EXPECT_EQ(cells.CellText(0, 36), "1369");
}

TEST(BuildSpiral, SizesBelowTwoWriteOneThenFailLeftOfIt) {
  for (std::int32_t size : {1, 0, -5}) {
    CellMatrix cells(3, 3);
    cells.SetColCount(size);
    cells.SetRowCount(size);
    EXPECT_ERROR(BuildSpiral(cells), "List index out of bounds (-1)");
    EXPECT_EQ(cells.CellText(0, 0), "1");
  }
}

TEST(BuildSpiral, RenumbersWhateverTheCellsHeld) {
  std::vector<std::int32_t> sizes{256, 257, 301};  // large enough to be shared among cores
  for (std::int32_t size = 2; size <= 40; ++size) sizes.push_back(size);
  for (std::int32_t size : sizes) {
    CellMatrix cells(size, size);
    for (std::int32_t row = 0; row < size; ++row) {
      for (std::int32_t col = 0; col < size; ++col) cells.SetCellText(col, row, "10503");
    }
    cells.SetCellText(0, size - 1, "a text too long to sit inline");
    BuildSpiral(cells);
    ExpectWalkedSpiral(cells);
  }
}

TEST(BuildSpiral, HoldsSpiralUntilTheCellsChange) {
  CellMatrix cells(5, 5);
  EXPECT_FALSE(HoldsSpiral(cells));
  BuildSpiral(cells);
  EXPECT_TRUE(HoldsSpiral(cells));
  cells.SetCellText(2, 2, "1");  // the same text, but a write
  EXPECT_FALSE(HoldsSpiral(cells));
  BuildSpiral(cells);
  cells.SetColCount(7);
  cells.SetRowCount(7);
  EXPECT_FALSE(HoldsSpiral(cells));  // the 5 x 5 spiral in a 7 x 7 grid

  CellMatrix one(1, 1);  // the walk fails left of 1: not a spiral
  EXPECT_ERROR(BuildSpiral(one), "List index out of bounds (-1)");
  EXPECT_FALSE(HoldsSpiral(one));
}

TEST(BuildSpiral, ShrinkingAndGrowingBackGivesTheFirstResult) {
  CellMatrix cells(37, 37);
  BuildSpiral(cells);
  const Grid first = Rows(cells);
  for (std::int32_t size : {35, 37}) {
    cells.SetColCount(size);
    cells.SetRowCount(size);
    BuildSpiral(cells);
  }
  EXPECT_EQ(Rows(cells), first);
}

TEST(BuildSpiral, TheLargestSizeWorks) {
  SKIP_UNLESS_EXHAUSTIVE();
  CellMatrix cells(kLargestSquareSize, kLargestSquareSize);
  BuildSpiral(cells);
  ExpectWalkedSpiral(cells);
  EXPECT_EQ(cells.CellText(0, kLargestSquareSize - 1), "100020001");
}

}  // namespace
}  // namespace velmora
