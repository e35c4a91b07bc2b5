#include "grid/grid_geometry.h"

#include <algorithm>

namespace {

// Whole cells of this pitch that fit in a length (at least 1).
std::int32_t Fitting(std::int64_t length, std::int64_t pitch) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((length + 1) / pitch, 1, INT32_MAX));
}

}  // namespace

std::optional<GridCell> GridGeometry::CellAt(QPoint point) const {
  if (point.x() < 0 || point.y() < 0) return std::nullopt;
  const std::int64_t col = firstCol + point.x() / ColPitch();
  const std::int64_t row = firstRow + point.y() / RowPitch();
  if (col >= colCount || row >= rowCount) return std::nullopt;
  return GridCell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
}

QRect GridGeometry::CellRect(GridCell cell) const {
  const std::int64_t left = (std::int64_t{cell.col} - firstCol) * ColPitch();
  const std::int64_t top = (std::int64_t{cell.row} - firstRow) * RowPitch();
  if (left < 0 || top < 0 || left >= viewport.width() || top >= viewport.height()) return {};
  // Cut at one pixel past the viewport: whatever lies beyond is never seen.
  const std::int64_t right = std::min<std::int64_t>(left + DrawnWidth(), viewport.width() + 1);
  const std::int64_t bottom = std::min<std::int64_t>(top + DrawnHeight(), viewport.height() + 1);
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QSize(static_cast<int>(right - left), static_cast<int>(bottom - top)));
}

GridGeometry::Range GridGeometry::CellsIn(QRect area) const {
  area &= QRect(QPoint(0, 0), viewport);
  if (area.isEmpty()) return {};
  const std::int64_t lastCol = std::min<std::int64_t>(firstCol + area.right() / ColPitch(), colCount - 1);
  const std::int64_t lastRow = std::min<std::int64_t>(firstRow + area.bottom() / RowPitch(), rowCount - 1);
  const std::int64_t col = firstCol + area.left() / ColPitch();
  const std::int64_t row = firstRow + area.top() / RowPitch();
  if (col > lastCol || row > lastRow) return {};
  return {{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)},
          {static_cast<std::int32_t>(lastCol), static_cast<std::int32_t>(lastRow)},
          false};
}

std::int32_t GridGeometry::VisibleCols() const { return Fitting(viewport.width(), ColPitch()); }

std::int32_t GridGeometry::VisibleRows() const { return Fitting(viewport.height(), RowPitch()); }
