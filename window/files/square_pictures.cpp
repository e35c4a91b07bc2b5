/*
 * Renders the grid into pictures and onto pages by handing its own painting routine, PaintOn, a
 * copy of its geometry with another first cell and viewport. The picture functions work out an
 * image size and paint once; the page function first works out how many cells a page holds, then
 * paints page by page. WholeSquarePicture does not check the size itself, so WholePictureFits has
 * to be asked first.
 */
#include "files/square_pictures.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>

namespace {

// The grid's layout with its first cell at the top-left and the given size.
GridGeometry LayoutFrom(const StringGrid& grid, GridCell first, QSize size) {
  GridGeometry geometry = grid.Geometry();
  geometry.firstCol = first.col;
  geometry.firstRow = first.row;
  geometry.viewport = size;
  return geometry;
}

// Pixels taken by count cells from the first: each cell and the line after it, but the last line.
int Span(std::int64_t count, std::int64_t pitch) { return static_cast<int>(std::max<std::int64_t>(count * pitch - 1, 0)); }

}  // namespace

QSize WholeSquareSize(const StringGrid& grid) {
  const GridGeometry geometry = grid.Geometry();
  // Worked out in 64 bits and held to one past the limit, so a huge square still fits an int and
  // still counts as too large: 1000 columns at a pitch of 31 make 30999, returned as 16385.
  return {static_cast<int>(std::min<std::int64_t>(std::int64_t{grid.ColCount()} * geometry.ColPitch() - 1, kLargestPictureSide + 1)),
          static_cast<int>(std::min<std::int64_t>(std::int64_t{grid.RowCount()} * geometry.RowPitch() - 1, kLargestPictureSide + 1))};
}

bool WholePictureFits(const StringGrid& grid) {
  const QSize size = WholeSquareSize(grid);
  // A grid without columns or rows has a side of -1 and is refused here.
  return size.width() > 0 && size.height() > 0 && size.width() <= kLargestPictureSide &&
         size.height() <= kLargestPictureSide;
}

namespace {

QImage PictureOf(StringGrid& grid, GridCell first, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  grid.PaintOn(painter, LayoutFrom(grid, first, size), StringGrid::Medium::Picture);
  return picture;
}

}  // namespace

QImage WholeSquarePicture(StringGrid& grid) { return PictureOf(grid, {0, 0}, WholeSquareSize(grid)); }

QImage VisibleCellsPicture(StringGrid& grid) {
  const GridGeometry geometry = grid.Geometry();
  // With 5 cells left at a pitch of 21 in a viewport of 300, the picture is 104 wide; with 40 left
  // (839) it stops at 300.
  const auto shown = [](std::int64_t cells, std::int64_t pitch, int viewport) {
    return std::clamp(Span(cells, pitch), 1, viewport);
  };
  return PictureOf(grid, {geometry.firstCol, geometry.firstRow},
                   QSize(shown(geometry.colCount - geometry.firstCol, geometry.ColPitch(), geometry.viewport.width()),
                         shown(geometry.rowCount - geometry.firstRow, geometry.RowPitch(), geometry.viewport.height())));
}

bool PaintSquarePages(StringGrid& grid, QPagedPaintDevice& device, const QString& title, PageFit fit,
                      const PageProgress& progress) {
  QPainter painter(&device);
  // One grid pixel to a point, whatever the device's resolution.
  const qreal scale = device.logicalDpiX() / 72.0;
  // From here on lengths are in points: at 720 dots per inch the scale is 10, and a viewport 5950
  // wide becomes 595.
  const QSizeF page = QSizeF(painter.viewport().size()) / scale;
  const QFontMetrics metrics(grid.font());
  const int header = metrics.height() * 2;
  const GridGeometry geometry = grid.Geometry();
  const QSizeF room(page.width(), page.height() - header);
  // The cells of a page, headed, at zoom times one grid pixel to a point.
  const auto paintPage = [&](GridCell first, std::int32_t cols, std::int32_t rows, qreal zoom) {
    // The save and restore undo the scaling and shifting, so the next page starts from plain
    // device coordinates again.
    painter.save();
    painter.scale(scale, scale);
    painter.setFont(grid.font());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, metrics.ascent()), QString("%1, columns %2-%3, rows %4-%5")
                                                        .arg(title)
                                                        .arg(first.col + 1)
                                                        .arg(first.col + cols)
                                                        .arg(first.row + 1)
                                                        .arg(first.row + rows));
    painter.translate(0, header);
    // Zoomed only after the heading is drawn, so the heading keeps its size however small the
    // cells become.
    painter.scale(zoom, zoom);
    grid.PaintOn(painter, LayoutFrom(grid, first, QSize(Span(cols, geometry.ColPitch()), Span(rows, geometry.RowPitch()))),
                 StringGrid::Medium::Pages);
    painter.restore();
  };

  if (fit == PageFit::OnePage) {
    // The smaller ratio makes both sides fit, and the 1 avoids dividing by zero for an empty grid.
    // For 37 columns at a pitch of 21 in 595 points, the width allows 595 / 776 = 0.77, which
    // brings 11 pixel text to about 8.4. Text that would fall below the limit goes on to the
    // tiling.
    const qreal zoom = std::min(room.width() / std::max(1, Span(grid.ColCount(), geometry.ColPitch())),
                                room.height() / std::max(1, Span(grid.RowCount(), geometry.RowPitch())));
    if (QFontInfo(grid.font()).pixelSize() * zoom >= kSmallestFittedText) {
      if (progress && !progress(0, 1)) return false;
      paintPage({0, 0}, grid.ColCount(), grid.RowCount(), zoom);
      return true;
    }
  }
  // The 1 added stands for the last line, which is not drawn: 4 cells at a pitch of 149 need just
  // 595, and 596 / 149 gives 4 where 595 / 149 would give 3. At least one cell is taken, or the
  // loops below would never advance.
  const auto fitting = [](qreal length, std::int64_t pitch) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, static_cast<std::int64_t>(length + 1) / pitch));
  };
  const std::int32_t colsPerPage = fitting(room.width(), geometry.ColPitch());
  const std::int32_t rowsPerPage = fitting(room.height(), geometry.RowPitch());
  // Rounds up: 37 cells at 20 to a page give 56 / 20 = 2 pages.
  const auto pagesFor = [](std::int64_t cells, std::int64_t perPage) { return (cells + perPage - 1) / perPage; };
  const std::int64_t total = pagesFor(grid.RowCount(), rowsPerPage) * pagesFor(grid.ColCount(), colsPerPage);
  std::int64_t done = 0;
  for (std::int32_t row = 0; row < grid.RowCount(); row += rowsPerPage) {
    for (std::int32_t col = 0; col < grid.ColCount(); col += colsPerPage) {
      // Asked before the page is begun, so stopping leaves no blank page at the end.
      if (progress && !progress(done, total)) return false;
      // The painter already stands on the first page, so a new one is begun only from the second
      // on.
      if (done++ > 0) device.newPage();
      paintPage({col, row}, std::min(colsPerPage, grid.ColCount() - col), std::min(rowsPerPage, grid.RowCount() - row), 1);
    }
  }
  return true;
}
