#include "engine/cell_export.h"

#include <string_view>

namespace velmora {

CellBlock WholeMatrix(const CellMatrix& matrix) {
  return {0, 0, matrix.ColCount() - 1, matrix.RowCount() - 1};
}

std::size_t TsvSize(const CellMatrix& matrix, const CellBlock& block) {
  // Each row: its texts, a tab between two cells, and the line break. The texts are summed
  // column by column, the order they lie in memory.
  std::size_t size = 0;
  for (std::int32_t col = block.firstCol; col <= block.lastCol; ++col) {
    for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row) size += matrix.CellText(col, row).size();
  }
  const auto rows = static_cast<std::size_t>(block.lastRow - block.firstRow + 1);
  return size + rows * static_cast<std::size_t>(block.lastCol - block.firstCol + 1);
}

std::string BlockAsTsv(const CellMatrix& matrix, const CellBlock& block) {
  std::string out;
  out.reserve(TsvSize(matrix, block));
  for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row) AppendTsvRow(matrix, block, row, out);
  return out;
}

namespace {

// Digits with a zero in front ("032400", a date): a spreadsheet would read a number and
// drop the zero.
bool LosesItsLeadingZero(std::string_view text) {
  return text.size() > 1 && text.front() == '0' && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void AppendCsvRow(const CellMatrix& matrix, const CellBlock& block, std::int32_t row, std::string& out) {
  for (std::int32_t col = block.firstCol; col <= block.lastCol; ++col) {
    if (col > block.firstCol) out += ',';
    const std::string_view text = matrix.CellText(col, row);
    if (LosesItsLeadingZero(text)) {  // the formula ="032400", which shows the text itself
      out += "\"=\"\"";
      out += text;
      out += "\"\"\"";
      continue;
    }
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
      out += text;
      continue;
    }
    out += '"';
    for (char c : text) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace velmora
