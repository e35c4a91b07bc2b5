#pragma once
// A grid of text cells over the engine's cell store: cells of DefaultColWidth by
// DefaultRowHeight with one-pixel clGray lines on a clSilver grid, scroll bars that move
// by whole cells, no editing, a current cell with a focus rectangle, and a range selected
// by dragging or Shift-clicking. Painting and hit testing touch only the visible cells,
// so a 10001 x 10001 grid costs what a small one does.
//
// OnSelectCell runs before the current cell moves: on a left click (not the second click
// of a double click), on a keyboard move, and when a smaller count leaves it outside.
// OnDrawCell runs for every painted cell, row by row, after the grid's own drawing; an
// Error it raises ends the callbacks of that pass (the rest of the pass shows the grid's
// own drawing) and is handed to OnPaintError once the pass is done.

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cell_matrix.h"
#include "glyph_cache.h"
#include "grid_canvas.h"
#include "grid_geometry.h"

class StringGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);

  const velmora::CellMatrix& Cells() const { return cells_; }
  // The store for writing; the grid repaints once the writer returns to the event loop.
  velmora::CellMatrix& EditCells();

  std::int32_t ColCount() const { return cells_.ColCount(); }
  std::int32_t RowCount() const { return cells_.RowCount(); }
  // Below 1 becomes 1; the texts are kept; a current cell left outside moves in.
  void SetColCount(std::int32_t count);
  void SetRowCount(std::int32_t count);
  // Both counts at once, for a writer about to write every cell: when they change, the
  // texts are cleared rather than copied. The current cell moves in as with the two above,
  // its column first.
  void SetCounts(std::int32_t colCount, std::int32_t rowCount);

  std::int32_t DefaultColWidth() const { return colWidth_; }
  std::int32_t DefaultRowHeight() const { return rowHeight_; }
  // Any value is kept as given; a size below 0 is drawn as 0. Both repaint the grid.
  void SetDefaultColWidth(std::int32_t pixels);
  void SetDefaultRowHeight(std::int32_t pixels);

  // Counts every change of the cells or their counts, so that a reader can tell whether
  // what it saw is still what the grid holds.
  std::uint64_t ContentRevision() const { return contentRevision_; }

  GridCell CurrentCell() const { return current_; }
  bool IsSelected(GridCell cell) const;
  // The selected range's top-left and bottom-right cells.
  std::pair<GridCell, GridCell> SelectedRange() const;
  // The layout of the cells on the viewport as it is now.
  GridGeometry Geometry() const;
  // Paints the cells of a layout (any first cell, any size) as the grid paints its
  // viewport, without the focus rectangle: for pictures and pages.
  void PaintOn(QPainter& painter, const GridGeometry& geometry);

  std::function<void(GridCanvas&, std::int32_t col, std::int32_t row, const QRect& rect)> OnDrawCell;
  std::function<void(std::int32_t col, std::int32_t row)> OnSelectCell;
  std::function<void()> OnPaintPass;  // before the first cell of each paint pass
  // The tool tip of a cell under a resting pointer; empty for none.
  std::function<QString(GridCell cell)> ToolTipOf;
  // Whether a cell carries a frame over its painting (an overlay).
  std::function<bool(GridCell cell)> IsFramed;
  // A right click (or the menu key) on a cell, with the point for a menu.
  std::function<void(GridCell cell, QPoint globalPos)> OnContextMenu;
  static const QColor kFrameColor;  // a colour no colouring rule uses
  // Brings a cell into view without moving the current cell.
  void ScrollIntoView(GridCell cell);
  std::function<void(const std::string& message)> OnPaintError;

  static const QColor kGridColor;  // clSilver
  static const QColor kLineColor;  // clGray
  // While a drag holds the pointer beyond an edge, the grid scrolls one cell that way
  // at this pace.
  static constexpr std::chrono::milliseconds kAutoScrollInterval{50};

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Paint(QPainter& painter, const GridGeometry& geometry, QRect area, bool focused);
  // Raises OnSelectCell, then makes cell current (and the whole selection), in view.
  void MoveCurrent(GridCell cell, bool extendSelection = false);
  void SetExtent(GridCell cell);
  void UpdateScrollBars();
  // After a change of the counts or the cell size: new scroll ranges, a full repaint.
  void Relayout();
  void UpdateCell(GridCell cell);
  void ClampSelection();
  GridCell ClampedCellAt(QPoint point) const;
  // One step of scrolling toward the pointer of a drag held beyond the viewport's edges.
  void AutoScroll();

  velmora::CellMatrix cells_{19, 19};
  std::int32_t colWidth_ = 30;
  std::int32_t rowHeight_ = 30;
  GridCell current_;
  GridCell anchor_;  // the selection runs from anchor_ to extent_
  GridCell extent_;
  bool dragging_ = false;
  QPoint dragPoint_;  // where the pointer of the drag is, on the viewport
  QTimer autoScroll_;
  std::uint64_t contentRevision_ = 0;
  std::unique_ptr<GlyphCache> glyphs_;  // for the font the grid painted with last
};
