#include "grid/string_grid.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "engine/error.h"

namespace {

const velmora::CellMatrix& NoCells() {
  static const velmora::CellMatrix one(1, 1);
  return one;
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent), cells_(&NoCells()) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  UpdateScrollBars();
  autoScroll_.setInterval(kAutoScrollInterval);
  connect(&autoScroll_, &QTimer::timeout, this, &StringGrid::AutoScroll);
}

GridGeometry StringGrid::Geometry() const {
  return {colWidth_, rowHeight_, ColCount(), RowCount(), horizontalScrollBar()->value(),
          verticalScrollBar()->value(), viewport()->size()};
}

void StringGrid::SetColours(const GridColours& colours) {
  colours_ = colours;
  viewport()->update();
}

void StringGrid::ShowCells(const velmora::CellMatrix& cells) {
  cells_ = &cells;
  FollowCounts();
}

void StringGrid::FollowCounts() {
  Relayout();
  if (current_.col >= ColCount()) MoveCurrent({ColCount() - 1, current_.row});
  if (current_.row >= RowCount()) MoveCurrent({current_.col, RowCount() - 1});
  ClampSelection();
  emit CountsChanged();
}

void StringGrid::FollowTexts() { viewport()->update(); }

void StringGrid::SetDefaultColWidth(std::int32_t pixels) {
  colWidth_ = pixels;
  Relayout();
}

void StringGrid::SetDefaultRowHeight(std::int32_t pixels) {
  rowHeight_ = pixels;
  Relayout();
}

void StringGrid::Relayout() {
  UpdateScrollBars();
  viewport()->update();
}

bool StringGrid::IsSelected(GridCell cell) const {
  const auto [first, last] = SelectedRange();
  return cell.col >= first.col && cell.col <= last.col && cell.row >= first.row && cell.row <= last.row;
}

std::pair<GridCell, GridCell> StringGrid::SelectedRange() const {
  return {{std::min(anchor_.col, extent_.col), std::min(anchor_.row, extent_.row)},
          {std::max(anchor_.col, extent_.col), std::max(anchor_.row, extent_.row)}};
}

void StringGrid::ClampSelection() {
  const auto clamp = [this](GridCell cell) {
    return GridCell{std::min(cell.col, ColCount() - 1), std::min(cell.row, RowCount() - 1)};
  };
  anchor_ = clamp(anchor_);
  extent_ = clamp(extent_);
}

void StringGrid::UpdateScrollBars() {
  const GridGeometry geometry = Geometry();
  horizontalScrollBar()->setRange(0, geometry.MaxFirstCol());
  horizontalScrollBar()->setPageStep(geometry.VisibleCols());
  verticalScrollBar()->setRange(0, geometry.MaxFirstRow());
  verticalScrollBar()->setPageStep(geometry.VisibleRows());
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void StringGrid::scrollContentsBy(int dx, int dy) {
  // The scroll bars count cells; the pixels already painted move with them, and Qt
  // schedules the paint of the strip they uncover. A move of a viewport or more (huge
  // cells) paints everything.
  const GridGeometry geometry = Geometry();
  const std::int64_t x = std::int64_t{dx} * geometry.ColPitch();
  const std::int64_t y = std::int64_t{dy} * geometry.RowPitch();
  const QSize size = viewport()->size();
  if (std::abs(x) >= size.width() || std::abs(y) >= size.height()) {
    viewport()->update();
  } else {
    viewport()->scroll(static_cast<int>(x), static_cast<int>(y));
  }
}

GridCell StringGrid::FirstVisibleCell() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void StringGrid::ScrollTo(GridCell firstVisible) {
  horizontalScrollBar()->setValue(firstVisible.col);
  verticalScrollBar()->setValue(firstVisible.row);
}

void StringGrid::Select(GridCell anchor, GridCell extent, GridCell current) {
  const auto inside = [this](GridCell cell) {
    return GridCell{std::clamp(cell.col, 0, ColCount() - 1), std::clamp(cell.row, 0, RowCount() - 1)};
  };
  current_ = inside(current);
  anchor_ = inside(anchor);
  extent_ = inside(extent);
  if (current_ != anchor_ && current_ != extent_) anchor_ = extent_ = current_;
  viewport()->update();
  emit SelectionChanged();
}

bool StringGrid::CollapseSelection() {
  if (anchor_ == current_ && extent_ == current_) return false;
  anchor_ = extent_ = current_;
  viewport()->update();
  emit SelectionChanged();
  return true;
}

void StringGrid::UpdateCell(GridCell cell) {
  const QRect rect = Geometry().CellRect(cell);
  if (!rect.isEmpty()) viewport()->update(rect.adjusted(0, 0, 1, 1));
}

void StringGrid::ScrollToMiddle(GridCell cell) {
  const GridGeometry geometry = Geometry();
  const GridCell first = FirstVisibleCell();
  const bool inView = cell.col >= first.col && cell.col < first.col + geometry.VisibleCols() && cell.row >= first.row &&
                      cell.row < first.row + geometry.VisibleRows();
  if (!inView) ScrollTo({cell.col - geometry.VisibleCols() / 2, cell.row - geometry.VisibleRows() / 2});
}

void StringGrid::ScrollIntoView(GridCell cell) {
  const GridGeometry geometry = Geometry();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  if (cell.col < h->value()) h->setValue(cell.col);
  if (cell.col >= h->value() + geometry.VisibleCols()) h->setValue(cell.col - geometry.VisibleCols() + 1);
  if (cell.row < v->value()) v->setValue(cell.row);
  if (cell.row >= v->value() + geometry.VisibleRows()) v->setValue(cell.row - geometry.VisibleRows() + 1);
}

void StringGrid::MoveCurrent(GridCell cell, bool extendSelection) {
  if (client_) client_->CellSelected(cell);
  const bool rangeChanges = extendSelection || anchor_ != extent_;
  const GridCell previous = current_;
  current_ = cell;
  if (!extendSelection) anchor_ = cell;
  extent_ = cell;
  if (rangeChanges) {
    viewport()->update();
  } else {  // only the cell left and the cell entered change
    UpdateCell(previous);
    UpdateCell(cell);
  }
  ScrollIntoView(cell);
  emit SelectionChanged();
}

void StringGrid::SetExtent(GridCell cell) {
  if (cell == extent_) return;
  extent_ = cell;
  viewport()->update();
  emit SelectionChanged();
}

GridCell StringGrid::ClampedCellAt(QPoint point) const {
  const GridGeometry geometry = Geometry();
  const QPoint inside(std::max(point.x(), 0), std::max(point.y(), 0));
  const std::int64_t col = geometry.firstCol + inside.x() / geometry.ColPitch();
  const std::int64_t row = geometry.firstRow + inside.y() / geometry.RowPitch();
  return {static_cast<std::int32_t>(std::min<std::int64_t>(col, ColCount() - 1)),
          static_cast<std::int32_t>(std::min<std::int64_t>(row, RowCount() - 1))};
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<GridCell> cell = Geometry().CellAt(event->position().toPoint());
  if (!cell) return;
  setFocus(Qt::MouseFocusReason);
  if (event->modifiers() & Qt::ShiftModifier) {
    SetExtent(*cell);
    return;
  }
  dragging_ = true;
  MoveCurrent(*cell);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  dragPoint_ = event->position().toPoint();
  SetExtent(ClampedCellAt(dragPoint_));
  if (viewport()->rect().contains(dragPoint_)) {
    autoScroll_.stop();
  } else if (!autoScroll_.isActive()) {
    autoScroll_.start();
  }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  autoScroll_.stop();
}

void StringGrid::AutoScroll() {
  if (!dragging_ || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    autoScroll_.stop();  // the release went elsewhere (a window that opened over the grid)
    dragging_ = false;
    return;
  }
  const QRect inside = viewport()->rect();
  const auto step = [](int at, int first, int last) { return at < first ? -1 : at > last ? 1 : 0; };
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setValue(h->value() + step(dragPoint_.x(), inside.left(), inside.right()));
  v->setValue(v->value() + step(dragPoint_.y(), inside.top(), inside.bottom()));
  // The extent follows to the cell at the edge the pointer lies beyond.
  const QPoint edge(std::clamp(dragPoint_.x(), inside.left(), inside.right()),
                    std::clamp(dragPoint_.y(), inside.top(), inside.bottom()));
  SetExtent(ClampedCellAt(edge));
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();  // the second click of a double click selects nothing
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  const GridGeometry geometry = Geometry();
  const std::int64_t lastCol = ColCount() - 1;
  const std::int64_t lastRow = RowCount() - 1;
  const bool control = event->modifiers() & Qt::ControlModifier;
  std::int64_t col = current_.col;
  std::int64_t row = current_.row;
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= geometry.VisibleRows(); break;
    case Qt::Key_PageDown: row += geometry.VisibleRows(); break;
    case Qt::Key_Home: col = 0; if (control) row = 0; break;
    case Qt::Key_End: col = lastCol; if (control) row = lastRow; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  const GridCell target{static_cast<std::int32_t>(std::clamp<std::int64_t>(col, 0, lastCol)),
                        static_cast<std::int32_t>(std::clamp<std::int64_t>(row, 0, lastRow))};
  if (target != current_) MoveCurrent(target, event->modifiers() & Qt::ShiftModifier);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();  // the current cell's colours and focus rectangle change
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

bool StringGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::optional<GridCell> cell = Geometry().CellAt(help->pos());
  const QString tip = cell && client_ ? client_->ToolTipOf(*cell) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport(), Geometry().CellRect(*cell));
  }
  return true;
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (!client_) return;
  if (event->reason() != QContextMenuEvent::Mouse) {  // the menu key: the current cell's menu
    client_->ContextMenuRequested(current_, viewport()->mapToGlobal(Geometry().CellRect(current_).center()));
  } else if (const std::optional<GridCell> cell = Geometry().CellAt(event->pos())) {
    client_->ContextMenuRequested(*cell, event->globalPos());
  }
}

void StringGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  Paint(painter, Geometry(), event->rect(), hasFocus(), Medium::Screen);
}

void StringGrid::PaintOn(QPainter& painter, const GridGeometry& geometry, Medium medium) {
  Paint(painter, geometry, QRect(QPoint(0, 0), geometry.viewport), false, medium);
}

void StringGrid::Paint(QPainter& painter, const GridGeometry& geometry, QRect area, bool focused, Medium medium) {
  painter.setFont(font());
  const QFontMetrics metrics(font());

  // Cells are painted row by row, left to right, and their texts are not clipped: a text
  // runs on only to the right and downwards, over cells painted after it, the lines
  // between the cells and the grid colour past the last column and row, all of which are
  // painted last. A clip per cell would cost half of every repaint.
  const std::int64_t cellsRight = (std::int64_t{ColCount()} - geometry.firstCol) * geometry.ColPitch() - 1;
  const std::int64_t cellsBottom = (std::int64_t{RowCount()} - geometry.firstRow) * geometry.RowPitch() - 1;
  const QRect cellsArea = QRect(0, 0, static_cast<int>(std::min<std::int64_t>(cellsRight, area.right() + 1)),
                                static_cast<int>(std::min<std::int64_t>(cellsBottom, area.bottom() + 1))) &
                          area;
  const GridGeometry::Range range = geometry.CellsIn(area);
  // On pages the device runs on past the cells: nothing may be drawn outside them.
  if (medium == Medium::Pages) painter.setClipRect(area, Qt::IntersectClip);
  if (range.empty) return PaintLinesAndPastTheCells(painter, geometry, area, cellsArea, range);
  if (client_) client_->BeginPaintPass();
  if (!glyphs_ || glyphs_->Font() != font()) glyphs_ = std::make_unique<GlyphCache>(font());
  GridCanvas canvas(painter, metrics, medium == Medium::Pages ? nullptr : glyphs_.get());
  std::optional<std::string> error;
  for (std::int32_t row = range.first.row; row <= range.last.row; ++row) {
    for (std::int32_t col = range.first.col; col <= range.last.col; ++col) {
      const GridCell cell{col, row};
      const QRect rect = geometry.CellRect(cell);
      const bool isCurrent = cell == current_ && focused;
      // A range shows as selected; the current cell alone shows by its focus rectangle.
      const bool highlighted = medium == Medium::Screen && anchor_ != extent_ && IsSelected(cell) && !isCurrent;
      const std::string_view text = cells_->CellText(col, row);
      canvas.BeginCell(rect, text, highlighted ? colours_.highlight : colours_.background,
                       highlighted ? colours_.highlightedText : colours_.text, highlighted);
      if (!error && client_) {
        try {
          client_->DrawCell(canvas, cell, rect);
        } catch (const velmora::Error& failure) {
          error = failure.what();
        }
      }
      canvas.FinishCell();
      if (const std::optional<CellFrame> frame = client_ ? client_->FrameOf(cell) : std::nullopt) {
        const qreal inset = frame->width / 2.0;
        painter.setPen(QPen(frame->colour, frame->width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
        canvas.TextOverFrame(frame->width);
      }
      if (isCurrent && rect.width() > 1 && rect.height() > 1) {
        painter.setPen(QPen(colours_.focus, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
      }
    }
  }
  PaintLinesAndPastTheCells(painter, geometry, area, cellsArea, range);
  if (error && client_) client_->PaintFailed(*error);
}

void StringGrid::PaintLinesAndPastTheCells(QPainter& painter, const GridGeometry& geometry, const QRect& area,
                                           const QRect& cellsArea, const GridGeometry::Range& range) const {
  if (cellsArea.isEmpty()) {
    painter.fillRect(area, colours_.background);
    return;
  }
  painter.fillRect(QRect(QPoint(cellsArea.right() + 1, area.top()), area.bottomRight()), colours_.background);
  painter.fillRect(QRect(QPoint(area.left(), cellsArea.bottom() + 1), QPoint(cellsArea.right(), area.bottom())),
                   colours_.background);
  if (range.empty) return;
  for (std::int32_t col = range.first.col; col <= range.last.col; ++col) {
    const std::int64_t x = (std::int64_t{col} - geometry.firstCol) * geometry.ColPitch() + geometry.DrawnWidth();
    if (x >= cellsArea.left() && x <= cellsArea.right()) {
      painter.fillRect(QRect(static_cast<int>(x), cellsArea.top(), 1, cellsArea.height()), colours_.lines);
    }
  }
  for (std::int32_t row = range.first.row; row <= range.last.row; ++row) {
    const std::int64_t y = (std::int64_t{row} - geometry.firstRow) * geometry.RowPitch() + geometry.DrawnHeight();
    if (y >= cellsArea.top() && y <= cellsArea.bottom()) {
      painter.fillRect(QRect(cellsArea.left(), static_cast<int>(y), cellsArea.width(), 1), colours_.lines);
    }
  }
}
