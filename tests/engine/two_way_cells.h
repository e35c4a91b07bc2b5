#pragma once
// Checks the same cells of a grid relabelled two ways (upward and downward, days and weeks).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/cell_matrix.h"

namespace velmora {

struct TwoWayCell {
  std::int32_t col;
  std::int32_t row;
  const char* first;   // the text in the first grid
  const char* second;  // the text in the second grid
};

inline void ExpectTwoWayCells(const CellMatrix& first, const CellMatrix& second,
                              std::initializer_list<TwoWayCell> cells) {
  for (const TwoWayCell& c : cells) {
    EXPECT_EQ(first.CellText(c.col, c.row), c.first) << c.col << "," << c.row;
    EXPECT_EQ(second.CellText(c.col, c.row), c.second) << c.col << "," << c.row;
  }
}

}  // namespace velmora
