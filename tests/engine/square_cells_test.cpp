// The cells of a numbered square: from a cell to its number and back, and the longest text.

#include <gtest/gtest.h>

#include "engine/cell_matrix.h"
#include "engine/spiral.h"
#include "engine/square_cells.h"

namespace velmora {
namespace {

TEST(SquareCells, TheExamplesOfTheComments) {
  EXPECT_EQ(NumberOfCell({9, 9}, 19, 19), 1u);
  EXPECT_EQ(NumberOfCell({8, 9}, 19, 19), 2u);
  EXPECT_EQ(CellOfNumber(1, 19, 19), (CellPlace{9, 9}));
  EXPECT_EQ(CellOfNumber(361, 19, 19), (CellPlace{0, 18}));  // the last odd square, bottom left
  EXPECT_EQ(CellOfNumber(362, 19, 19), std::nullopt);
}

// Every cell of odd and even squares, wide and tall, and back; numbers the square does not
// hold have no cell.
TEST(SquareCells, EveryCellAndItsNumberAgree) {
  for (const auto& [cols, rows] : {std::pair{2, 2}, {5, 5}, {6, 6}, {7, 4}, {3, 8}}) {
    std::size_t cells = 0;
    for (std::int32_t col = 0; col < cols; ++col) {
      for (std::int32_t row = 0; row < rows; ++row) {
        const std::uint64_t number = NumberOfCell({col, row}, cols, rows);
        EXPECT_EQ(CellOfNumber(number, cols, rows), (CellPlace{col, row})) << cols << "x" << rows;
        ++cells;
      }
    }
    std::size_t found = 0;
    for (std::uint64_t n = 1; n <= static_cast<std::uint64_t>((std::max(cols, rows) + 2) * (std::max(cols, rows) + 2)); ++n) {
      found += CellOfNumber(n, cols, rows).has_value();
    }
    EXPECT_EQ(found, cells) << cols << "x" << rows;
  }
}

TEST(SquareCells, TheLongestTextOfASpiralIsItsLastNumbersWithoutReadingIt) {
  CellMatrix cells(101, 101);
  BuildSpiral(cells);
  EXPECT_EQ(LongestText(cells), 5u);  // 10201
  cells.SetCellText(3, 3, "1234567");
  EXPECT_EQ(LongestText(cells), 7u);
  EXPECT_EQ(LongestText(CellMatrix(3, 3)), 1u);  // empty cells: one character still
  // A text too long for its slot, on a store large enough to be read on several cores.
  CellMatrix large(1001, 1001);
  BuildSpiral(large);
  large.SetCellText(1000, 1000, "a text of twenty-one");
  EXPECT_EQ(LongestText(large), 20u);
}

}  // namespace
}  // namespace velmora
