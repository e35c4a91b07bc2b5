#include "engine/price_labels.h"

#include <algorithm>
#include <cstdint>

#include "engine/error.h"
#include "engine/relabel_cells.h"
#include "engine/spiral.h"

namespace velmora {

namespace {

// The longest price of the square's numbers: its largest size lies at one end (with its
// sign). Raises the map's error for a price it cannot write.
std::size_t LongestPrice(const PriceMap& map, std::uint64_t cells) {
  return std::max(map.PriceOfNumber(1).size(), map.PriceOfNumber(cells).size());
}

void WritePricesOfSpiral(CellMatrix& matrix, const PriceMap& map) {
  const std::int32_t size = matrix.ColCount();
  matrix.OverwriteCells([&map, size](std::int32_t col, std::int32_t row, char* bytes) {
    return map.WriteCellPriceOfNumber(bytes, SpiralNumberAt(size, col, row)) - bytes;
  });
}

}  // namespace

void ApplyPriceMap(CellMatrix& matrix, const PriceMap& map) {
  const std::uint64_t cells = static_cast<std::uint64_t>(matrix.ColCount()) * static_cast<std::uint64_t>(matrix.RowCount());
  if (cells == 0) return;
  const std::size_t longest = LongestPrice(map, cells);
  if (HoldsSpiral(matrix) && matrix.ColCount() >= 2 && longest <= kCellTextBytes) {
    // The untouched spiral's numbers follow from the cells' places: each price is written
    // straight into its cell, none read first.
    WritePricesOfSpiral(matrix, map);
    return;
  }
  RelabelCells(matrix, [&map](std::string_view text, std::string& out) {
    // The spiral's numbers; any other text (written by hand) raises its conversion error.
    const std::optional<std::int64_t> number = PlainDigits(text);
    const std::int64_t n = number ? *number : TextToInteger(text);
    if (n < 1) throw Error("'" + std::string(text) + "' is not a number of the square: numbers start at 1");
    map.AppendPriceOfNumber(out, static_cast<std::uint64_t>(n));
  });
}

void BuildPricedSpiral(CellMatrix& matrix, const PriceMap& map) {
  const std::uint64_t cells = static_cast<std::uint64_t>(matrix.ColCount()) * static_cast<std::uint64_t>(matrix.RowCount());
  std::size_t longest = 0;
  try {
    longest = LongestPrice(map, cells);
  } catch (const Error&) {
    BuildSpiral(matrix);  // the cells as Start leaves them, then the map's error
    throw;
  }
  if (matrix.ColCount() >= 2 && longest <= kCellTextBytes) {
    WritePricesOfSpiral(matrix, map);
    return;
  }
  BuildSpiral(matrix);
  ApplyPriceMap(matrix, map);
}

}  // namespace velmora
