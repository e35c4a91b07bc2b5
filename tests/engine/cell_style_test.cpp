/*
 * Checks the colouring rules of grid cells against maps and formulas written out here. A Scene
 * holds a spiral grid and the texts the rules read; a test alters those fields, then asks for a
 * cell's style, worked out from the current fields at each call. Rings are counted inwards from
 * the edge, starting at 0. Half the square size text, called h below, sets how many rings are
 * coloured and where the centre lines run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cell_matrix.h"
#include "engine/cell_style.h"
#include "engine/spiral.h"

namespace velmora {
namespace {

// A spiral grid and the other inputs of the colouring rules, defaulting to the example:
// find "1", every mark at (0, 0), and a day count that no cell holds.
struct Scene {
  explicit Scene(std::int32_t gridSize) : cells(gridSize, gridSize) { BuildSpiral(cells); }

  CellStyleResult At(std::int32_t col, std::int32_t row) const {
    return ComputeCellStyle({col, row, cells.CellText(col, row), cells.ColCount(), squareSizeText,
                             findText, marks, dayCountText});
  }
  CellStyle StyleAt(std::int32_t col, std::int32_t row) const { return At(col, row).style; }

  // Must stay declared before squareSizeText, whose initialiser reads the column count from it;
  // members are initialised in declaration order.
  CellMatrix cells;
  std::string squareSizeText = std::to_string(cells.ColCount());
  std::string findText = "1";
  MarkCells marks{};
  // A 9 by 9 spiral ends at 81, so there 930 matches no cell until a test writes it into one.
  std::string dayCountText = "930";
};

// One letter per background: W white, S silver, I clInfoBk, L lime, R red, Z clBtnFace,
// H clHighlightText, . none.
char Letter(const CellStyle& style) {
  if (!style.DrawAnew) return '.';
  switch (style.Background) {
    case Colour::clWhite: return 'W';
    case Colour::clSilver: return 'S';
    case Colour::clInfoBk: return 'I';
    case Colour::clLime: return 'L';
    case Colour::clRed: return 'R';
    case Colour::clBtnFace: return 'Z';
    case Colour::clHighlightText: return 'H';
    // A colour outside the list, None included, shows up as a mismatch in the map.
    default: return '?';
  }
}

std::vector<std::string> Backgrounds(const Scene& scene) {
  std::vector<std::string> rows;
  for (std::int32_t row = 0; row < scene.cells.RowCount(); ++row) {
    std::string line;
    for (std::int32_t col = 0; col < scene.cells.ColCount(); ++col) line += Letter(scene.StyleAt(col, row));
    rows.push_back(line);
  }
  return rows;
}

TEST(ComputeCellStyle, TheNineByNineExample) {
  const Scene scene(9);
  // Here h = 9 / 2 = 4. Even rings are white and odd ones silver; the diagonals, row 4 and column
  // 4 are clInfoBk, and the centre is lime because it holds the text to find, "1".
  EXPECT_EQ(Backgrounds(scene), (std::vector<std::string>{
                                    "IWWWIWWWI",
                                    "WISSISSIW",
                                    "WSIWIWISW",
                                    "WSWIIIWSW",
                                    "IIIILIIII",
                                    "WSWIIIWSW",
                                    "WSIWIWISW",
                                    "WISSISSIW",
                                    "IWWWIWWWI",
                                }));
  for (std::int32_t row = 0; row < 9; ++row) {
    for (std::int32_t col = 0; col < 9; ++col) {
      // All marks are left at (0, 0) here; that corner expects black text, yet keeps its diagonal
      // background rather than turning lime.
      const Colour expected = col == 0 && row == 0   ? Colour::clBlack
                              : col == 4 && row == 4 ? Colour::clRed
                                                     : Colour::None;
      EXPECT_EQ(scene.StyleAt(col, row).TextColour, expected) << col << "," << row;
      EXPECT_FALSE(scene.At(col, row).invalidInteger.has_value());
    }
  }
}

TEST(ComputeCellStyle, ZeroCellsFoundAndMarkedCells) {
  Scene scene(9);
  scene.cells.SetCellText(3, 2, "0");  // ring 2, off the lines and diagonals
  scene.cells.SetCellText(2, 2, "0");  // ring 2, on a diagonal
  scene.marks[1] = {6, 1};
  scene.findText = "17";
  const std::string found = std::string(scene.cells.CellText(6, 1));
  EXPECT_EQ(scene.StyleAt(3, 2), (CellStyle{true, Colour::clWhite, Colour::clRed}));
  EXPECT_EQ(scene.StyleAt(2, 2), (CellStyle{true, Colour::clInfoBk, Colour::clRed}));
  // The spiral puts 36 at (6, 1), so the search for 17 misses this cell and its lime comes from
  // the mark alone.
  EXPECT_EQ(scene.StyleAt(6, 1), (CellStyle{true, Colour::clLime, Colour::clRed}));
  scene.findText = found;
  EXPECT_EQ(scene.StyleAt(6, 1), (CellStyle{true, Colour::clLime, Colour::clRed}));
  scene.findText = "0" + found;  // the find rule compares texts
  scene.marks = {};
  // "036" differs from "36" as text and the marks are reset, so the cell falls back to the silver
  // of ring 1.
  EXPECT_EQ(scene.StyleAt(6, 1).Background, Colour::clSilver);
}

// The day count is matched by value, unlike the find text, and gives black text on red instead of
// red on lime.
TEST(ComputeCellStyle, TheDayCountCellIsRedAboveEveryOtherRule) {
  Scene scene(9);
  scene.cells.SetCellText(0, 0, "0930");  // leading zero: still the number 930
  scene.cells.SetCellText(4, 2, "930");   // centre column
  scene.cells.SetCellText(6, 6, "930");   // found and marked
  scene.findText = "930";
  scene.marks[0] = {6, 6};
  for (auto [col, row] : {std::pair{0, 0}, {4, 2}, {6, 6}}) {
    EXPECT_EQ(scene.StyleAt(col, row), (CellStyle{true, Colour::clRed, Colour::clBlack})) << col << "," << row;
  }
}

TEST(ComputeCellStyle, AFieldSmallerThanTheGridColoursOnlyTheInnerRings) {
  Scene scene(9);
  // Rings 0 to 2, counted from the edge, get a background, while the 3 by 3 block inside them, its
  // found centre aside, expects none.
  scene.squareSizeText = "5";  // h = 2
  for (std::int32_t row = 0; row < 9; ++row) {
    for (std::int32_t col = 0; col < 9; ++col) {
      const std::int32_t ring = std::min({col, row, 8 - col, 8 - row});
      // The row line is 8 - 2 = 6 and ends at column 2 * 2 = 4; the column line, column 2, runs
      // the full height.
      const bool centreLine = (row == 6 && col <= 4) || col == 2;
      const CellStyle style = scene.StyleAt(col, row);
      if ((col == 0 && row == 0) || (col == 4 && row == 4)) continue;
      if (centreLine || ((col == row || col + row == 8) && ring <= 2)) {
        EXPECT_EQ(style.Background, Colour::clInfoBk) << col << "," << row;
      } else if (ring <= 2) {
        EXPECT_EQ(style.Background, ring % 2 == 0 ? Colour::clWhite : Colour::clSilver) << col << "," << row;
      } else {  // no rule picks it out, yet it is redrawn: text at the corner, no margin
        EXPECT_EQ(style, (CellStyle{true, Colour::None, Colour::None})) << col << "," << row;
      }
    }
  }
}

TEST(ComputeCellStyle, CentreLinesFollowTheField) {
  struct Case {
    std::int32_t grid;
    const char* field;
    std::int32_t lineRow;
    std::int32_t lineCol;
  };
  // The column line is h and the row line is the last row minus h: 13 / 2 = 6 gives column 6 and
  // row 8 - 6 = 2; 10 / 2 = 5 gives column 5 and row 9 - 5 = 4.
  const Case cases[] = {{9, "13", 2, 6}, {10, "10", 4, 5}};
  for (const Case& c : cases) {
    Scene scene(c.grid);
    scene.squareSizeText = c.field;
    // Matches no cell; a search for 1 would turn the centre lime, and it lies on the diagonal
    // tested here.
    scene.findText = "none";
    for (std::int32_t i = 1; i < c.grid; ++i) {
      EXPECT_EQ(scene.StyleAt(i, c.lineRow).Background, Colour::clInfoBk) << c.field << " row " << i;
      EXPECT_EQ(scene.StyleAt(c.lineCol, i).Background, Colour::clInfoBk) << c.field << " col " << i;
      EXPECT_EQ(scene.StyleAt(i, i).Background, Colour::clInfoBk) << c.field << " diagonal " << i;
    }
  }
  Scene even(10);  // ring 4 is the central two by two block
  EXPECT_EQ(even.StyleAt(4, 5).Background, Colour::clInfoBk);
  EXPECT_EQ(even.StyleAt(3, 2).Background, Colour::clWhite);
}

TEST(ComputeCellStyle, ANegativeHalfSizeRedrawsOnlyZeroAndDayCountCells) {
  Scene scene(9);
  // This gives h = -1, below ring 0, so no ring, line or diagonal applies, and even the found
  // centre and the marked corner are left alone.
  scene.squareSizeText = "-2";
  scene.cells.SetCellText(1, 1, "0");
  scene.cells.SetCellText(2, 1, "930");
  for (std::int32_t row = 0; row < 9; ++row) {
    for (std::int32_t col = 0; col < 9; ++col) {
      const CellStyle style = scene.StyleAt(col, row);
      if (col == 1 && row == 1) {
        EXPECT_EQ(style, (CellStyle{true, Colour::clHighlightText, Colour::clRed}));
      } else if (col == 2 && row == 1) {
        EXPECT_EQ(style, (CellStyle{true, Colour::clRed, Colour::clBlack}));
      } else {
        EXPECT_FALSE(style.DrawAnew) << col << "," << row;
      }
    }
  }
  scene.squareSizeText = "-1";  // h = 0: rings apply again
  EXPECT_TRUE(scene.StyleAt(0, 1).DrawAnew);
}

TEST(ComputeCellStyle, ConversionFailuresNameTheTextAndKeepTheOtherRules) {
  Scene scene(9);
  scene.squareSizeText = "";
  EXPECT_EQ(scene.At(0, 0).invalidInteger, "");
  EXPECT_FALSE(scene.StyleAt(0, 0).DrawAnew);

  scene.squareSizeText = "9";
  scene.cells.SetCellText(1, 0, "");
  // The day count caption reads Degs until a Start has worked it out, so the rules can meet this
  // text.
  scene.dayCountText = "Degs";
  const CellStyleResult empty = scene.At(1, 0);
  EXPECT_EQ(empty.invalidInteger, "");  // the cell text's error comes first
  EXPECT_EQ(empty.style, (CellStyle{true, Colour::clWhite, Colour::None}));
  const CellStyleResult degs = scene.At(2, 0);
  EXPECT_EQ(degs.invalidInteger, "Degs");
  EXPECT_EQ(degs.style, (CellStyle{true, Colour::clWhite, Colour::None}));
  // Too large for a 32-bit integer, so it is reported like an unreadable text.
  scene.cells.SetCellText(3, 0, "99999999999");
  scene.dayCountText = "930";
  EXPECT_EQ(scene.At(3, 0).invalidInteger, "99999999999");
}

TEST(ComputeCellStyle, LargeGridsFollowTheSameRules) {
  // Here h = 150, so (299, 150) is on the centre row although its ring is 1; (299, 3) is in ring 1
  // and (257, 20) in ring 20.
  const Scene scene(301);
  EXPECT_EQ(scene.StyleAt(300, 300).Background, Colour::clInfoBk);
  EXPECT_EQ(scene.StyleAt(299, 150).Background, Colour::clInfoBk);
  EXPECT_EQ(scene.StyleAt(299, 3).Background, Colour::clSilver);
  EXPECT_EQ(scene.StyleAt(257, 20).Background, Colour::clWhite);
}

TEST(ColourName, NamesEveryColourAsTheProgramDoes) {
  EXPECT_EQ(ColourName(Colour::None), "none");
  EXPECT_EQ(ColourName(Colour::clInfoBk), "clInfoBk");
  EXPECT_EQ(ColourName(Colour::clHighlightText), "clHighlightText");
}

}  // namespace
}  // namespace velmora
