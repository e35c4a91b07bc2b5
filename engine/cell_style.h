#pragma once
// How one grid cell looks: rings alternately white and silver, the centre row and column
// and both diagonals in the tooltip colour, and on top of them the top-left cell, the
// searched number, the marks, zero cells and the cell of the day count.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/selection_marks.h"

namespace velmora {

// The program's colour names. The system colours (clBtnFace ... clInfoBk) are resolved
// from the desktop's palette by the window when it paints.
enum class Colour : std::uint8_t {
  None,  // keep what the grid gave the cell
  clBlack,
  clRed,
  clLime,
  clYellow,
  clAqua,
  clSilver,
  clGray,
  clWhite,
  clBtnFace,
  clWindowText,
  clHighlight,
  clHighlightText,
  clInfoBk,
};

// "clLime", ..., and "none" for Colour::None.
std::string_view ColourName(Colour colour);

struct CellStyle {
  bool DrawAnew = false;  // false: the cell stays exactly as the grid drew it
  Colour Background = Colour::None;
  Colour TextColour = Colour::None;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct CellStyleInputs {
  std::int32_t col;
  std::int32_t row;
  std::string_view cellText;
  std::int32_t gridSize;            // ColCount, which equals RowCount
  std::string_view squareSizeText;  // the size field as it reads now
  std::string_view findText;
  const MarkCells& marks;
  std::string_view dayCountText;
};

struct CellStyleResult {
  CellStyle style;
  // The text whose integer conversion failed, if any: the square-size text (then the
  // style is "not drawn anew"), else the cell text, else the day-count text (the style of
  // the other rules still stands).
  std::optional<std::string_view> invalidInteger;
};

// Pure and allocation-free: it reads nothing but its inputs.
CellStyleResult ComputeCellStyle(const CellStyleInputs& in);

// The inputs of the colouring rules that do not come from the cell, read once for all the
// cells of a paint (the grid's, the wheel's, a picture's) from the fields as they are.
struct CellStyleSnapshot {
  std::string squareSizeText;
  std::string findText;
  std::string dayCountText;
  MarkCells marks{};
  std::int32_t gridSize = 1;

  CellStyleResult Style(std::int32_t col, std::int32_t row, std::string_view cellText) const {
    return ComputeCellStyle({col, row, cellText, gridSize, squareSizeText, findText, marks, dayCountText});
  }
  friend bool operator==(const CellStyleSnapshot&, const CellStyleSnapshot&) = default;
};

}  // namespace velmora
