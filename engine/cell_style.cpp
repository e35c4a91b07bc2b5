#include "engine/cell_style.h"

#include <algorithm>

#include "engine/numeric_text.h"

namespace velmora {

std::string_view ColourName(Colour colour) {
  switch (colour) {
    case Colour::None: return "none";
    case Colour::clBlack: return "clBlack";
    case Colour::clRed: return "clRed";
    case Colour::clLime: return "clLime";
    case Colour::clYellow: return "clYellow";
    case Colour::clAqua: return "clAqua";
    case Colour::clSilver: return "clSilver";
    case Colour::clGray: return "clGray";
    case Colour::clWhite: return "clWhite";
    case Colour::clBtnFace: return "clBtnFace";
    case Colour::clWindowText: return "clWindowText";
    case Colour::clHighlight: return "clHighlight";
    case Colour::clHighlightText: return "clHighlightText";
    case Colour::clInfoBk: return "clInfoBk";
  }
  return "none";
}

namespace {

// The rings, lines and single cells, for a half size h of 0 or more.
CellStyle StyleOfRules(const CellStyleInputs& in, std::int64_t h) {
  const std::int64_t c = in.col;
  const std::int64_t r = in.row;
  const std::int64_t last = std::int64_t{in.gridSize} - 1;
  const bool isZero = in.cellText == "0";
  const Colour text = isZero ? Colour::clRed : Colour::None;

  if (c == 0 && r == 0) return {true, Colour::clInfoBk, Colour::clBlack};
  const bool marked = std::find(in.marks.begin(), in.marks.end(),
                                Mark{in.col, in.row}) != in.marks.end();
  if (in.cellText == in.findText || marked) return {true, Colour::clLime, Colour::clRed};
  // The centre lines of a square of 2h + 1 cells standing in the grid's lower-left corner:
  // column h from the left (its whole height), and row h above the grid's last (as far as
  // the square reaches). When the size field holds the grid's own odd size, that square is
  // the grid and these are the spiral's centre row and column; the rule reads the field,
  // not the grid, so a size typed but not yet started moves them.
  const bool centreLine = (r == last - h && c <= 2 * h) || c == h;
  if (centreLine) return {true, Colour::clInfoBk, text};
  const std::int64_t ring = std::min({c, r, last - c, last - r});
  const bool diagonal = c == r || c + r == last;
  if (diagonal && ring <= h) return {true, Colour::clInfoBk, text};
  if (ring <= h) return {true, ring % 2 == 0 ? Colour::clWhite : Colour::clSilver, text};
  if (isZero) return {true, Colour::clBtnFace, Colour::clRed};
  return {true, Colour::None, Colour::None};  // redrawn in the colours the grid gave it
}

}  // namespace

CellStyleResult ComputeCellStyle(const CellStyleInputs& in) {
  const auto squareSize = ParseInteger(in.squareSizeText);
  if (!squareSize) return {{}, in.squareSizeText};
  const std::int64_t h = *squareSize / 2;  // toward zero, as TruncateToInteger(size / 2)

  CellStyle style;
  if (h >= 0) {
    style = StyleOfRules(in, h);
  } else if (in.cellText == "0") {
    style = {true, Colour::clHighlightText, Colour::clRed};
  }

  // The day-count cell, above every other rule.
  const auto cellNumber = ParseInteger(in.cellText);
  if (!cellNumber) return {style, in.cellText};
  const auto dayCount = ParseInteger(in.dayCountText);
  if (!dayCount) return {style, in.dayCountText};
  if (*cellNumber == *dayCount) style = {true, Colour::clRed, Colour::clBlack};
  return {style, std::nullopt};
}

}  // namespace velmora
