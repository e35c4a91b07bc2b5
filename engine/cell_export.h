#pragma once
// The cells as text for other programs: tab-separated rows (what velmora-cli prints and
// what a spreadsheet pastes) and comma-separated values quoted as RFC 4180 asks.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/cell_matrix.h"

namespace velmora {

// A block of cells, first to last column and row, inclusive.
struct CellBlock {
  std::int32_t firstCol = 0;
  std::int32_t firstRow = 0;
  std::int32_t lastCol = 0;
  std::int32_t lastRow = 0;
};

// Every cell of the matrix.
CellBlock WholeMatrix(const CellMatrix& matrix);

// Text written straight into memory already sized for it (by TsvSize): without the
// capacity check of each append, a square's text is written at the speed of copying it.
struct InPlaceText {
  using size_type = std::size_t;
  char* end;
  void append(const char* bytes, std::size_t count) {
    std::memcpy(end, bytes, count);
    end += count;
  }
  void push_back(char c) { *end++ = c; }
};

// One row of the block, its cells separated by tabs, ending in "\n", appended to out: a
// std::string or an InPlaceText.
template <typename Text>
void AppendTsvRow(const CellMatrix& matrix, const CellBlock& block, std::int32_t row, Text& out) {
  for (std::int32_t col = block.firstCol; col <= block.lastCol; ++col) {
    if (col > block.firstCol) out.push_back('\t');
    const std::string_view text = matrix.CellText(col, row);
    out.append(text.data(), static_cast<typename Text::size_type>(text.size()));
  }
  out.push_back('\n');
}
// The length of every row of the block so, to reserve for them.
std::size_t TsvSize(const CellMatrix& matrix, const CellBlock& block);
// Every row of the block so.
std::string BlockAsTsv(const CellMatrix& matrix, const CellBlock& block);

// One row of the block with "," between cells, ending in "\r\n"; a cell holding a comma,
// a double quote or a line break is put in double quotes, its quotes doubled. Digits with
// a leading zero (a date such as 032400) are written as the formula ="032400", so that a
// spreadsheet keeps them as text rather than read the number 32400.
void AppendCsvRow(const CellMatrix& matrix, const CellBlock& block, std::int32_t row, std::string& out);

}  // namespace velmora
