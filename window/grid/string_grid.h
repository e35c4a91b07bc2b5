#pragma once
// A grid of text cells over the engine's cell store: cells of DefaultColWidth by
// DefaultRowHeight with one-pixel lines between them, scroll bars that move by whole
// cells, no editing, a current cell with a focus rectangle, and a range selected by
// dragging or Shift-clicking. Painting and hit testing touch only the visible cells, so a
// 10001 x 10001 grid costs what a small one does, and a scroll moves the pixels already
// painted and paints only the strip it uncovers.
//
// The grid knows nothing of what its cells mean: its colours come from its owner
// (SetColours), and what it draws over its own drawing, the tool tips, frames and menus
// come from a StringGridClient.

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/cell_matrix.h"
#include "grid/glyph_cache.h"
#include "grid/grid_canvas.h"
#include "grid/grid_colours.h"
#include "grid/grid_geometry.h"

// What the grid asks of its owner. Every call comes from the grid's event handlers.
class StringGridClient {
 public:
  virtual ~StringGridClient() = default;
  // Before the first cell of each paint pass.
  virtual void BeginPaintPass() {}
  // For every painted cell, row by row, after the grid's own drawing. An Error it raises
  // ends the calls of that pass (the rest of the pass shows the grid's own drawing) and
  // is handed to PaintFailed once the pass is done.
  virtual void DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) = 0;
  virtual void PaintFailed(const std::string& message) = 0;
  // Before the current cell moves: on a left click (not the second click of a double
  // click), on a keyboard move, and when a smaller count leaves it outside.
  virtual void CellSelected(GridCell /*cell*/) {}
  // The tool tip of a cell under a resting pointer; empty for none.
  virtual QString ToolTipOf(GridCell /*cell*/) { return {}; }
  // The frame a cell carries over its painting, if any.
  virtual std::optional<CellFrame> FrameOf(GridCell /*cell*/) const { return std::nullopt; }
  // A right click (or the menu key) on a cell, with the point for a menu.
  virtual void ContextMenuRequested(GridCell /*cell*/, QPoint /*globalPos*/) {}
};

class StringGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);

  // The cells shown: a store its owner keeps and writes, telling the grid through
  // FollowCounts and FollowTexts. Until one is given, a single empty cell.
  const velmora::CellMatrix& Cells() const { return *cells_; }
  void ShowCells(const velmora::CellMatrix& cells);
  std::int32_t ColCount() const { return cells_->ColCount(); }
  std::int32_t RowCount() const { return cells_->RowCount(); }
  // After the store's counts changed: new scroll ranges and a full repaint; a current
  // cell left outside moves in, its column first (the client hears of it as of any move).
  void FollowCounts();
  // After the store's texts changed: a repaint once the writer returns to the event loop.
  void FollowTexts();

  std::int32_t DefaultColWidth() const { return colWidth_; }
  std::int32_t DefaultRowHeight() const { return rowHeight_; }
  // Any value is kept as given; a size below 0 is drawn as 0. Both repaint the grid.
  void SetDefaultColWidth(std::int32_t pixels);
  void SetDefaultRowHeight(std::int32_t pixels);

  GridCell CurrentCell() const { return current_; }
  bool IsSelected(GridCell cell) const;
  // The selected range's top-left and bottom-right cells.
  std::pair<GridCell, GridCell> SelectedRange() const;
  // The layout of the cells on the viewport as it is now.
  GridGeometry Geometry() const;
  // Paints the cells of a layout (any first cell, any size) as the grid paints its
  // viewport, without the selection and the focus rectangle, which belong to the screen:
  // for pictures and pages. Texts on pages are drawn as text, which a PDF keeps
  // searchable and a print preview records in a tenth of the memory and time that runs of
  // glyphs take; a picture's are drawn as the screen's.
  enum class Medium { Screen, Picture, Pages };
  void PaintOn(QPainter& painter, const GridGeometry& geometry, Medium medium);

  // The owner that draws over the cells and answers for them; none draws nothing more.
  void SetClient(StringGridClient* client) { client_ = client; }
  void SetColours(const GridColours& colours);
  const GridColours& Colours() const { return colours_; }
  // Brings a cell into view without moving the current cell.
  void ScrollIntoView(GridCell cell);
  // Brings a cell out of view into the middle of it; one in view stays where it is.
  void ScrollToMiddle(GridCell cell);
  // Selects the current cell alone; false when nothing else was selected.
  bool CollapseSelection();
  // The first visible column and row.
  GridCell FirstVisibleCell() const;
  void ScrollTo(GridCell firstVisible);
  // The two corners the selection runs between: where it began and where it was taken
  // to. The current cell is one of them.
  std::pair<GridCell, GridCell> SelectionEnds() const { return {anchor_, extent_}; }
  // Selects from anchor to extent and makes current (one of them, or the cell is taken
  // as both) the current cell, without the events of a click.
  void Select(GridCell anchor, GridCell extent, GridCell current);

  // While a drag holds the pointer beyond an edge, the grid scrolls one cell that way
  // at this pace.
  static constexpr std::chrono::milliseconds kAutoScrollInterval{50};

 signals:
  // The column or row count changed.
  void CountsChanged();
  // The current cell or the selected range moved.
  void SelectionChanged();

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
  void Paint(QPainter& painter, const GridGeometry& geometry, QRect area, bool focused, Medium medium);
  // The lines between the cells and the grid colour past the last column and row, over
  // whatever the cells' texts ran on into.
  void PaintLinesAndPastTheCells(QPainter& painter, const GridGeometry& geometry, const QRect& area,
                                 const QRect& cellsArea, const GridGeometry::Range& range) const;
  // Tells the client, then makes cell current (and the whole selection), in view.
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

  const velmora::CellMatrix* cells_;
  std::int32_t colWidth_ = 30;
  std::int32_t rowHeight_ = 30;
  GridCell current_;
  GridCell anchor_;  // the selection runs from anchor_ to extent_
  GridCell extent_;
  bool dragging_ = false;
  QPoint dragPoint_;  // where the pointer of the drag is, on the viewport
  QTimer autoScroll_;
  std::unique_ptr<GlyphCache> glyphs_;  // for the font the grid painted with last
  StringGridClient* client_ = nullptr;
  GridColours colours_;
};
