#include "engine/cell_search.h"

#include <algorithm>
#include <optional>

#include "engine/numeric_text.h"
#include "engine/spiral.h"
#include "engine/spiral_position.h"

namespace velmora {

namespace {

// The cell of a number on an untouched spiral: none unless the text is a number of 1 or
// more as the spiral writes it, and the square holds that number.
std::vector<CellPlace> CellOfSpiralNumber(const CellMatrix& cells, std::string_view text) {
  const std::optional<std::int64_t> number = PlainDigits(text);
  if (!number || *number < 1 || IntegerToText(*number) != text) return {};
  const SpiralOffset place = PositionOfNumber(static_cast<std::uint64_t>(*number));
  const std::int64_t col = place.column + cells.ColCount() / 2;
  const std::int64_t row = place.row + cells.RowCount() / 2;
  if (col < 0 || row < 0 || col >= cells.ColCount() || row >= cells.RowCount()) return {};
  return {{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)}};
}

}  // namespace

std::vector<CellPlace> CellsShowing(const CellMatrix& cells, std::string_view text) {
  if (HoldsSpiral(cells)) return CellOfSpiralNumber(cells, text);
  // Column by column, as the store keeps them, then put in reading order.
  std::vector<CellPlace> found;
  for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
    for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
      if (cells.CellText(col, row) == text) found.push_back({col, row});
    }
  }
  std::ranges::sort(found);
  return found;
}

}  // namespace velmora
