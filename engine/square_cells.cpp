#include "engine/square_cells.h"

#include <algorithm>

#include "engine/numeric_text.h"
#include "engine/spiral.h"

namespace velmora {

std::optional<CellPlace> CellOfNumber(std::uint64_t n, std::int32_t colCount, std::int32_t rowCount) {
  const SpiralOffset place = PositionOfNumber(n);
  const std::int64_t col = place.column + colCount / 2;
  const std::int64_t row = place.row + rowCount / 2;
  if (col < 0 || row < 0 || col >= colCount || row >= rowCount) return std::nullopt;
  return CellPlace{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
}

std::size_t LongestText(const CellMatrix& cells) {
  if (HoldsSpiral(cells)) return IntegerToText(std::int64_t{cells.ColCount()} * cells.RowCount()).size();
  return std::max<std::size_t>(1, cells.LongestTextLength());
}

}  // namespace velmora
