/*
 * Checks the export of a block of cells as tab-separated and as comma-separated text. Small
 * matrices are built from rows of strings, exported, and compared with exact bytes; the
 * comma-separated output is also parsed by a reader written here, so quoting is tested by reading
 * it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cell_export.h"
#include "engine/cell_matrix.h"

namespace velmora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A small RFC 4180 reader: quoted fields may hold commas, quotes (doubled) and line breaks.
Rows ReadCsv(const std::string& text) {
  Rows rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Doubled quotes are tested before a single one; otherwise the first of the pair would end
      // the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      // A bare carriage return outside quotes is not a line break and falls through to the field's
      // text.
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  // Each line break opens a new row, so the last one leaves an empty row behind. The text must end
  // in a line break, or this would drop real data.
  rows.pop_back();  // after the last line break
  return rows;
}

CellMatrix Matrix(const Rows& rows) {
  // The width comes from the first row, so there must be at least one row and the others should be
  // as long.
  CellMatrix cells(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()));
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t col = 0; col < rows[row].size(); ++col) {
      cells.SetCellText(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), rows[row][col]);
    }
  }
  return cells;
}

// A block gives its first column and row, then its last column and row, both inclusive: {1, 1, 2,
// 2} covers four cells.
TEST(CellExport, TsvRowsOfABlockEndInANewLine) {
  const CellMatrix cells = Matrix({{"1", "2", "3"}, {"4", "", "6"}, {"7", "8", "9"}});
  EXPECT_EQ(BlockAsTsv(cells, WholeMatrix(cells)), "1\t2\t3\n4\t\t6\n7\t8\t9\n");
  EXPECT_EQ(BlockAsTsv(cells, {1, 1, 2, 2}), "\t6\n8\t9\n");
  EXPECT_EQ(BlockAsTsv(cells, {2, 0, 2, 0}), "3\n");
  for (const CellBlock& block : {WholeMatrix(cells), CellBlock{1, 1, 2, 2}, CellBlock{2, 0, 2, 0}}) {
    EXPECT_EQ(TsvSize(cells, block), BlockAsTsv(cells, block).size());
  }
}

TEST(CellExport, CsvQuotesWhatNeedsItAndReadsBack) {
  const Rows rows{{"1,5", "plain", "say \"hi\""}, {"", "two\nlines", "-1.5E-7"}, {"\"", ",", "x\r"}};
  const CellMatrix cells = Matrix(rows);
  std::string csv;
  for (std::int32_t row = 0; row < 3; ++row) AppendCsvRow(cells, WholeMatrix(cells), row, csv);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "\"1,5\",plain,\"say \"\"hi\"\"\"");
  EXPECT_EQ(ReadCsv(csv), rows);
}

// A spreadsheet would read "032400" as 32400: such texts go as the formula ="032400".
TEST(CellExport, CsvKeepsLeadingZerosAsText) {
  // A zero counts as leading only when another digit follows, so 0 and 0.5 stay plain. The formula
  // contains quotes itself, so the whole field is quoted and its quotes doubled.
  const CellMatrix cells = Matrix({{"032400", "0", "100", "0.5", "00"}});
  std::string csv;
  AppendCsvRow(cells, WholeMatrix(cells), 0, csv);
  EXPECT_EQ(csv, "\"=\"\"032400\"\"\",0,100,0.5,\"=\"\"00\"\"\"\r\n");
  EXPECT_EQ(ReadCsv(csv), (Rows{{"=\"032400\"", "0", "100", "0.5", "=\"00\""}}));
}

}  // namespace
}  // namespace velmora
