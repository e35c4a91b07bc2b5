#include "engine/cell_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/numeric_text.h"
#include "engine/spiral.h"

namespace velmora {
namespace {

CellMatrix Spiral(std::int32_t size) {
  CellMatrix cells;
  cells.SetColCount(size);
  cells.SetRowCount(size);
  BuildSpiral(cells);
  return cells;
}

// Every cell whose text is the text, by reading each one: what the search must agree with.
std::vector<CellPlace> ReadEveryCell(const CellMatrix& cells, std::string_view text) {
  std::vector<CellPlace> found;
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
      if (cells.CellText(col, row) == text) found.push_back({col, row});
    }
  }
  return found;
}

// On an untouched spiral the number's cell is worked out; it must be the cell that shows
// it, and a text the spiral never writes has none.
TEST(CellsShowing, OnTheSpiralEveryNumberAndNothingElse) {
  for (std::int32_t size : {2, 3, 8, 9}) {
    const CellMatrix cells = Spiral(size);
    ASSERT_TRUE(HoldsSpiral(cells));
    for (std::int64_t n = 1; n <= std::int64_t{size} * size; ++n) {
      const std::string text = IntegerToText(n);
      EXPECT_EQ(CellsShowing(cells, text), ReadEveryCell(cells, text)) << size << " " << n;
      EXPECT_EQ(CellsShowing(cells, text).size(), 1u);
    }
    for (std::string_view text : {"0", "-1", "010", "+5", "", "abc", "82", "18446744073709551616"}) {
      EXPECT_EQ(CellsShowing(cells, text), ReadEveryCell(cells, text)) << size << " " << text;
    }
  }
  EXPECT_TRUE(CellsShowing(Spiral(9), "82").empty());
}

TEST(CellsShowing, OnRelabelledCellsEveryMatchInReadingOrder) {
  CellMatrix cells = Spiral(9);
  cells.SetCellText(4, 0, "x");
  cells.SetCellText(0, 2, "x");
  cells.SetCellText(8, 2, "x");
  cells.SetCellText(3, 8, "x");
  ASSERT_FALSE(HoldsSpiral(cells));
  const std::vector<CellPlace> expected = {{4, 0}, {0, 2}, {8, 2}, {3, 8}};
  EXPECT_EQ(CellsShowing(cells, "x"), expected);
  EXPECT_EQ(CellsShowing(cells, "10"), ReadEveryCell(cells, "10"));  // the spiral's numbers are still read
  EXPECT_TRUE(CellsShowing(cells, "y").empty());
}

}  // namespace
}  // namespace velmora
