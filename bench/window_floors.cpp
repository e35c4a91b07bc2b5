/*
 * Works out beforehand all that painting part of the window's square needs, then paints it with
 * plain Qt calls; apart from that, it builds the whole square's text for copying. The constructors
 * read the window's geometry, colours, font and control texts once and turn each shown cell into a
 * laid-out text with two colours. Paint uses only these stored results, so later changes to the
 * window do not reach it, and Picture runs the same Paint into an image.
 */
#include "window_floors.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "engine/cell_style.h"
#include "paint/square_colours.h"
#include "support/theme.h"

// The lambda keeps only a reference to the window's cells, which is enough because textAt is
// called while the other constructor runs and is not stored.
FloorCells::FloorCells(const MainWindow& form, GridCell first, QSize size)
    : FloorCells(form, first, size, [&cells = form.Grid().Cells()](std::int32_t col, std::int32_t row) {
        return cells.CellText(col, row);
      }) {}

FloorCells::FloorCells(const MainWindow& form, GridCell first, QSize size, const TextAt& textAt)
    : size_(size), font_(form.Grid().font()) {
  const StringGrid& grid = form.Grid();
  const GridGeometry geometry = grid.Geometry();
  cellWidth_ = static_cast<int>(geometry.DrawnWidth());
  cellHeight_ = static_cast<int>(geometry.DrawnHeight());
  // Rounds up so that a cell cut by the edge counts too: 100 pixels at a pitch of 21 give 120 / 21
  // = 5, four whole cells and part of a fifth. The cells left cap the count, so first has to lie
  // inside the grid.
  const auto shown = [](int pixels, int pitch, std::int32_t left) { return std::min((pixels + pitch - 1) / pitch, left); };
  cols_ = shown(size.width(), cellWidth_ + 1, geometry.colCount - first.col);
  rows_ = shown(size.height(), cellHeight_ + 1, geometry.rowCount - first.row);
  const GridColours square = SquareColours();
  lines_ = square.lines;
  pastTheCells_ = square.background;

  // The colouring rules' inputs as the window reads them when it paints.
  const std::string sizeText = form.ControlAs<QLineEdit>(Control::SquareSizeEdit)->text().toStdString();
  const std::string findText = form.ControlAs<QLineEdit>(Control::FindNumberEdit)->text().toStdString();
  const std::string dayCountText = form.ControlAs<QLabel>(Control::DayCountLabel)->text().toStdString();
  cells_.reserve(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const std::int32_t c = first.col + col;
      const std::int32_t r = first.row + row;
      const std::string_view text = textAt(c, r);
      const velmora::CellStyle style =
          velmora::ComputeCellStyle({c, r, text, grid.ColCount(), sizeText, findText, form.Document().Marks().marks, dayCountText})
              .style;
      // The grid's own cells have their texts 2 pixels in; the colouring rules put theirs at
      // the corner.
      Cell cell{QStaticText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))), square.background,
                square.text, style.DrawAnew ? 0 : 2};
      // Background and ink are decided separately: each keeps the grid's colour unless the style
      // draws anew and names one.
      if (style.DrawAnew && style.Background != velmora::Colour::None) cell.background = ToQColor(style.Background, CellPalette());
      if (style.DrawAnew && style.TextColour != velmora::Colour::None) cell.ink = ToQColor(style.TextColour, CellPalette());
      cell.text.setTextFormat(Qt::PlainText);
      // Uses the font Paint sets; another font or a scaled painter there would make Qt lay the
      // text out again while painting.
      cell.text.prepare(QTransform(), font_);
      cells_.push_back(std::move(cell));
    }
  }
}

void FloorCells::Paint(QPainter& painter) const {
  painter.setFont(font_);
  const int pitchX = cellWidth_ + 1;
  const int pitchY = cellHeight_ + 1;
  QColor ink;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const Cell& cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)];
      const int x = col * pitchX;
      const int y = row * pitchY;
      painter.fillRect(x, y, cellWidth_, cellHeight_, cell.background);
      if (cell.ink != ink) painter.setPen(ink = cell.ink);
      painter.drawStaticText(x + cell.inset, y + cell.inset, cell.text);
    }
  }
  const int right = cols_ * pitchX - 1;  // the cells end with the last one's line left out
  const int bottom = rows_ * pitchY - 1;
  for (int col = 0; col < cols_; ++col) painter.fillRect(col * pitchX + cellWidth_, 0, 1, bottom, lines_);
  for (int row = 0; row < rows_; ++row) painter.fillRect(0, row * pitchY + cellHeight_, right, 1, lines_);
  // With 3 columns of 20 pixels, right is 62, where the last column's line was just drawn. This
  // strip covers that line and takes the corner too, so the strip below stops at right.
  painter.fillRect(right, 0, size_.width() - right, size_.height(), pastTheCells_);
  painter.fillRect(0, bottom, right, size_.height() - bottom, pastTheCells_);
}

QImage FloorCells::Picture() const {
  // A new QImage has undefined pixels, so Paint has to cover the whole size.
  QImage picture(size_, QImage::Format_RGB32);
  QPainter painter(&picture);
  Paint(painter);
  return picture;
}

QByteArray FloorSquareText(const MainWindow& form) {
  const velmora::CellMatrix& cells = form.Grid().Cells();
  // Sized first, in the order the cells lie in memory: each text and its tab or line break.
  std::size_t size = 0;
  for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
    for (std::int32_t row = 0; row < cells.RowCount(); ++row) size += cells.CellText(col, row).size() + 1;
  }
  QByteArray out;
  // The second pass fills exactly this size as long as both passes see the same texts: four cells
  // of one character take 8 bytes.
  out.resize(static_cast<qsizetype>(size));
  char* end = out.data();
  for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
    for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
      const std::string_view text = cells.CellText(col, row);
      std::memcpy(end, text.data(), text.size());
      end += text.size();
      *end++ = col + 1 < cells.ColCount() ? '\t' : '\n';
    }
  }
  return out;
}
