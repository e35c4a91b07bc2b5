#include "price_labels.h"

#include <cstdint>

#include "error.h"
#include "relabel_cells.h"

namespace velmora {

void ApplyPriceMap(CellMatrix& matrix, const PriceMap& map) {
  const std::uint64_t cells = static_cast<std::uint64_t>(matrix.ColCount()) * static_cast<std::uint64_t>(matrix.RowCount());
  if (cells == 0) return;
  map.PriceOfNumber(1);
  map.PriceOfNumber(cells);
  RelabelCells(matrix, [&map](std::string_view text, std::string& out) {
    // The spiral's numbers; any other text (written by hand) raises its conversion error.
    const std::optional<std::int64_t> number = PlainDigits(text);
    const std::int64_t n = number ? *number : TextToInteger(text);
    if (n < 1) throw Error("'" + std::string(text) + "' is not a number of the square: numbers start at 1");
    map.AppendPriceOfNumber(out, static_cast<std::uint64_t>(n));
  });
}

}  // namespace velmora
