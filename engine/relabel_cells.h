#pragma once
// What Prices and Dates in trading days share: each rewrites every cell from its text,
// taking an integer path for plain digit texts on which it cannot fail. When every cell
// holds such a text, no cell can end the walk, so the columns are shared out among the
// cores; an untouched spiral holds nothing else, so its cells need no checking first.

#include "engine/cell_matrix.h"
#include "engine/numeric_text.h"
#include "engine/spiral.h"

namespace velmora {

// newText(old text, out) as CellMatrix::RewriteCells takes it; it must not fail on plain
// digits and must be safe to call from several threads.
template <typename NewText>
void RelabelCells(CellMatrix& matrix, NewText newText) {
  matrix.RewriteCells(
      newText, [](std::string_view text) { return PlainDigits(text).has_value(); }, HoldsSpiral(matrix));
}

}  // namespace velmora
