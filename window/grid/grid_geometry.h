#pragma once
// Where the cells of the string grid lie on its viewport: cells of the column width and
// row height, one-pixel lines between them, scrolled by whole cells. Plain arithmetic in 64 bits, so
// that any 32-bit cell size (0, negative, 2000000000) and 10001 cells stay exact.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/grid_cell.h"

using velmora::GridCell;

struct GridGeometry {
  std::int32_t colWidth = 0;   // as set; a size below 0 is drawn as 0 pixels
  std::int32_t rowHeight = 0;
  std::int32_t colCount = 1;
  std::int32_t rowCount = 1;
  std::int32_t firstCol = 0;   // the left-most visible column
  std::int32_t firstRow = 0;   // the top visible row
  QSize viewport;

  std::int64_t DrawnWidth() const { return colWidth > 0 ? colWidth : 0; }
  std::int64_t DrawnHeight() const { return rowHeight > 0 ? rowHeight : 0; }
  // A cell plus its grid line.
  std::int64_t ColPitch() const { return DrawnWidth() + 1; }
  std::int64_t RowPitch() const { return DrawnHeight() + 1; }

  // The cell under a viewport point, if any.
  std::optional<GridCell> CellAt(QPoint point) const;
  // The cell's rectangle on the viewport, cut at the viewport's right and bottom edges
  // (so that huge cells never reach the painter); empty when the cell is not visible.
  QRect CellRect(GridCell cell) const;
  // The cells that touch a viewport rectangle: [first, last] in both directions.
  struct Range {
    GridCell first;
    GridCell last;
    bool empty = true;
  };
  Range CellsIn(QRect area) const;
  // How many whole cells fit across and down (at least 1).
  std::int32_t VisibleCols() const;
  std::int32_t VisibleRows() const;
  // The largest first column and row the scroll bars allow.
  std::int32_t MaxFirstCol() const { return colCount - std::min(colCount, VisibleCols()); }
  std::int32_t MaxFirstRow() const { return rowCount - std::min(rowCount, VisibleRows()); }
};
