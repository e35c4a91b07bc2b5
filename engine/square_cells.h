#pragma once
// The cells of a square as Start numbers it, around (ColCount div 2, RowCount div 2): from a
// cell to its spiral number and back, and the longest text the cells hold.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/cell_matrix.h"
#include "engine/cell_search.h"
#include "engine/spiral_position.h"

namespace velmora {

// The spiral number at a cell; inside a square of at most kLargestSquareSize cells a side
// it always exists. (9, 9) of a 19 square -> 1, (8, 9) -> 2.
inline std::uint64_t NumberOfCell(CellPlace cell, std::int32_t colCount, std::int32_t rowCount) {
  return *NumberAtPosition({cell.col - colCount / 2, cell.row - rowCount / 2});
}

// The cell of a spiral number n >= 1, none where it lies off the square. 1 -> (9, 9) of a
// 19 square, 362 -> none.
std::optional<CellPlace> CellOfNumber(std::uint64_t n, std::int32_t colCount, std::int32_t rowCount);

// The most bytes of any cell's text: on the untouched spiral the last number's digits,
// worked out without reading the cells; at least 1.
std::size_t LongestText(const CellMatrix& cells);

}  // namespace velmora
