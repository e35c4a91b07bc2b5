#include "spiral.h"

#include <array>
#include <charconv>

#include "numeric_text.h"
#include "spiral_position.h"

namespace velmora {

namespace {

void WriteNumber(CellMatrix& matrix, std::int32_t col, std::int32_t row, std::int32_t n) {
  std::array<char, 12> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  matrix.SetCellText(col, row, std::string_view(digits.data(), end - digits.data()));
}

// Every cell of a square of two or more cells at once, column by column from the closed form.
void FillSquare(CellMatrix& matrix) {
  const std::int32_t size = matrix.ColCount();
  matrix.OverwriteCells([size](std::int32_t col, std::int32_t row, char* bytes) {
    return std::to_chars(bytes, bytes + 15, SpiralNumberAt(size, col, row)).ptr - bytes;
  });
  matrix.MarkUnchanged();
}

// The ring walk, for the grids that the closed form does not cover: its order of writes
// decides which cells are written before a write outside the grid fails.
void WalkRings(CellMatrix& matrix) {
  const std::int32_t cx = matrix.ColCount() / 2;
  const std::int32_t cy = matrix.RowCount() / 2;

  // The core: 1 in the centre, then 2 to 9 around it starting on its left.
  static constexpr std::array<std::array<std::int32_t, 2>, 9> kCore = {{
      {0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};
  for (std::size_t i = 0; i < kCore.size(); ++i) {
    WriteNumber(matrix, cx + kCore[i][0], cy + kCore[i][1], static_cast<std::int32_t>(i + 1));
  }

  std::int32_t n = 9;
  std::int32_t side = 4;
  std::int32_t col = cx - 2;
  std::int32_t row = cy + 2;
  const std::int32_t furtherRings = matrix.ColCount() / 2 - 1;
  for (std::int32_t ring = 0; ring < furtherRings; ++ring) {
    for (std::int32_t i = 0; i < side; ++i) WriteNumber(matrix, col, --row, ++n);  // up
    for (std::int32_t i = 0; i < side; ++i) WriteNumber(matrix, ++col, row, ++n);  // right
    for (std::int32_t i = 0; i < side; ++i) WriteNumber(matrix, col, ++row, ++n);  // down
    for (std::int32_t i = 0; i < side; ++i) WriteNumber(matrix, --col, row, ++n);  // left
    ++row;
    --col;
    // n is now the odd square that closes the ring, so the root is exact: side + 2.
    side = static_cast<std::int32_t>(RoundHalfEven(SquareRoot(n) + 2) - 1);
  }
}

}  // namespace

std::uint32_t SpiralNumberAt(std::int32_t size, std::int32_t col, std::int32_t row) {
  const std::int32_t centre = size / 2;
  // At most 10001^2 in a store, so the closed form's 64 bits always hold it.
  return static_cast<std::uint32_t>(*NumberAtPosition({col - centre, row - centre}));
}

bool HoldsSpiral(const CellMatrix& matrix) { return matrix.UnchangedSinceMark(); }

void BuildSpiral(CellMatrix& matrix) {
  if (matrix.ColCount() == matrix.RowCount() && matrix.ColCount() >= 2) {
    FillSquare(matrix);
  } else {
    WalkRings(matrix);
  }
}

}  // namespace velmora
