#pragma once
// The Square-of-Nine numbering: 1 in the centre cell (ColCount div 2, RowCount div 2), then
// ring after ring outward, each ring starting left of the last number of the one inside it
// and turning clockwise on the screen (up, right, down, left).

#include <cstdint>

#include "engine/cell_matrix.h"
#include "engine/spiral_position.h"

namespace velmora {

// Writes the spiral numbers into every cell of a square matrix, whatever the cells held
// before. An even size shows the next odd spiral without its last column and row. A
// matrix of one cell gets 1, then raises "List index out of bounds (-1)": 2 would lie
// left of it.
void BuildSpiral(CellMatrix& matrix);

// BuildSpiral and a relabelling of its numbers in one pass: each cell gets label(n, bytes),
// which writes the text of spiral number n into bytes (at most 15) and returns its length.
// label must not fail and must be safe to call from several threads, as the columns are
// shared out among the cores. A matrix of one cell fails as BuildSpiral does.
template <typename Label>
void BuildLabelledSpiral(CellMatrix& matrix, Label label);

// The number BuildSpiral writes at (col, row) of a size x size square, size >= 2: what a
// reader that streams the spiral's cells, rather than storing them, prints.
inline std::uint32_t SpiralNumberAt(std::int32_t size, std::int32_t col, std::int32_t row) {
  const std::int32_t centre = size / 2;
  // At most 10001^2 in a store, so the closed form's 64 bits always hold it.
  return static_cast<std::uint32_t>(*NumberAtPosition({col - centre, row - centre}));
}

// Whether the matrix still holds, untouched, the spiral that BuildSpiral wrote at its
// present size: building it again would change nothing.
bool HoldsSpiral(const CellMatrix& matrix);

template <typename Label>
void BuildLabelledSpiral(CellMatrix& matrix, Label label) {
  if (matrix.ColCount() < 2) {
    BuildSpiral(matrix);
    return;
  }
  const std::int32_t size = matrix.ColCount();
  matrix.OverwriteCells([size, label](std::int32_t col, std::int32_t row, char* bytes) {
    return label(SpiralNumberAt(size, col, row), bytes);
  });
}

}  // namespace velmora
