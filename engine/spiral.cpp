#include "engine/spiral.h"

#include <charconv>

#include "engine/error.h"

namespace velmora {

namespace {

// Every cell of a square of two or more cells at once, column by column from the closed form.
void FillSquare(CellMatrix& matrix) {
  BuildLabelledSpiral(matrix, [](std::uint32_t number, char* bytes) {
    return std::to_chars(bytes, bytes + 15, number).ptr - bytes;
  });
  matrix.MarkUnchanged();
}

}  // namespace

bool HoldsSpiral(const CellMatrix& matrix) { return matrix.UnchangedSinceMark(); }

void BuildSpiral(CellMatrix& matrix) {
  if (matrix.ColCount() >= 2) {
    FillSquare(matrix);
    return;
  }
  // One cell holds 1; 2 belongs left of it, outside the grid.
  matrix.SetCellText(0, 0, "1");
  throw Error(IndexOutOfBoundsMessage(-1));
}

}  // namespace velmora
