#pragma once
// Pixels of the grid for its painting tests: a blank picture to render into, and the colour
// every pixel of an empty grid must have.

#include <QColor>
#include <QImage>
#include <QPoint>

#include "grid/grid_colours.h"
#include "grid/grid_geometry.h"

inline QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The colour a pixel of an empty grid must have: a line between cells inside the cells'
// area, the grid colour elsewhere (in the cells and past the last column and row).
inline QColor ExpectedColour(const GridGeometry& geometry, const GridColours& colours, QPoint pixel) {
  const std::int64_t cellsRight = (std::int64_t{geometry.colCount} - geometry.firstCol) * geometry.ColPitch() - 1;
  const std::int64_t cellsBottom = (std::int64_t{geometry.rowCount} - geometry.firstRow) * geometry.RowPitch() - 1;
  const bool inCells = pixel.x() < cellsRight && pixel.y() < cellsBottom;
  const bool onLine = pixel.x() % geometry.ColPitch() == geometry.DrawnWidth() ||
                      pixel.y() % geometry.RowPitch() == geometry.DrawnHeight();
  return inCells && onLine ? colours.lines : colours.background;
}
