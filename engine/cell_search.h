#pragma once
// Finding the cells that show a text, without changing any.

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/cell_matrix.h"

namespace velmora {

struct CellPlace {
  std::int32_t col;
  std::int32_t row;
  friend bool operator==(const CellPlace&, const CellPlace&) = default;
  // Reading order: row by row, each left to right.
  friend std::strong_ordering operator<=>(const CellPlace& a, const CellPlace& b) {
    const std::strong_ordering byRow = a.row <=> b.row;
    return byRow != 0 ? byRow : a.col <=> b.col;
  }
};

// The cells whose whole text is text, in reading order. On an untouched spiral a
// number's one cell is worked out rather than searched for.
std::vector<CellPlace> CellsShowing(const CellMatrix& cells, std::string_view text);

}  // namespace velmora
