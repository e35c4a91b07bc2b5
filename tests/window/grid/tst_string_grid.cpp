// The string grid control on its own: selection events, the draw callback, errors raised
// while painting, and sizes that must neither crash nor hang.

#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "engine/error.h"
#include "grid/string_grid.h"
#include "test_application.h"

namespace {

struct Drawn {
  std::int32_t col;
  std::int32_t row;
};

// CellRect is cut at the viewport, so for a cell at the edge this is the middle of its visible
// part. A cell out of view has an empty rectangle and no point to click.
QPoint CentreOf(const StringGrid& grid, GridCell cell) { return grid.Geometry().CellRect(cell).center(); }

// The viewport's pixels as the screen shows them (not painted afresh, as a grab would).
QImage OnScreen(const StringGrid& grid) {
  // grabWindow counts from the corner of the window whose id it gets, so the viewport's corner is
  // first mapped to the top-level window.
  const QPoint at = grid.viewport()->mapTo(grid.window(), QPoint(0, 0));
  const QSize size = grid.viewport()->size();
  return grid.screen()->grabWindow(grid.window()->winId(), at.x(), at.y(), size.width(), size.height()).toImage();
}

// A client that does what each test sets, and keeps the errors handed to it.
struct TestClient : StringGridClient {
  // Either callback may be left unset. Calling an empty std::function throws, so the overrides
  // test it first.
  std::function<void(GridCell)> onSelect;
  std::function<void(GridCanvas&, GridCell, const QRect&)> onDraw;
  std::vector<std::string> errors;

  void CellSelected(GridCell cell) override {
    if (onSelect) onSelect(cell);
  }
  void DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) override {
    if (onDraw) onDraw(canvas, cell, rect);
  }
  void PaintFailed(const std::string& message) override { errors.push_back(message); }
};

}  // namespace

// Every test gets a new grid of 37 by 37 cells from init, and reads what happened from the two
// lists that the client's callbacks fill.
class TestStringGrid : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<StringGrid> grid;
  velmora::CellMatrix cells;  // the store the grid shows, as a window's document keeps it
  TestClient client;
  std::vector<GridCell> selections;
  std::vector<Drawn> drawn;

 private slots:
  void init() {
    // The previous test's grid is destroyed here, before the store and the client it was given are
    // replaced below.
    grid = std::make_unique<StringGrid>();
    grid->resize(400, 300);
    grid->SetDefaultColWidth(25);
    grid->SetDefaultRowHeight(25);
    cells = velmora::CellMatrix(37, 37);
    grid->ShowCells(cells);
    selections.clear();
    drawn.clear();
    // Drops callbacks and errors a previous test left behind. The recording callbacks are set
    // afterwards, and tests that need others replace them.
    client = {};
    client.onSelect = [this](GridCell cell) { selections.push_back(cell); };
    client.onDraw = [this](GridCanvas&, GridCell cell, const QRect&) { drawn.push_back({cell.col, cell.row}); };
    grid->SetClient(&client);
    // Showing the grid paints it, so drawn already has entries when a test begins. A test that
    // counts them clears the list first.
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
  }

  // Two single clicks on one cell give two events, so selecting does not depend on the cell
  // changing. The double-click and the right click add none.
  void leftClicksSelectEvenTheCurrentCellButNotTheSecondClickOfADoubleClick() {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {2, 3}));
    QCOMPARE(selections.size(), 1u);
    QCOMPARE(selections[0], (GridCell{2, 3}));
    QCOMPARE(grid->CurrentCell(), (GridCell{2, 3}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {2, 3}));
    QCOMPARE(selections.size(), 2u);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {4, 4}));
    QCOMPARE(selections.size(), 2u);  // Qt sends a double-click event, not a second press
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CentreOf(*grid, {5, 5}));
    QCOMPARE(selections.size(), 2u);
  }

  void theEventComesBeforeTheMove() {
    // A cell that cannot exist: if the callback never ran, the comparison with 0, 0 would fail
    // instead of passing by chance.
    GridCell currentDuringEvent{-1, -1};
    client.onSelect = [&](GridCell) { currentDuringEvent = grid->CurrentCell(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {3, 1}));
    QCOMPARE(currentDuringEvent, (GridCell{0, 0}));
    QCOMPARE(grid->CurrentCell(), (GridCell{3, 1}));
  }

  // The plain click fixes the anchor at 1, 1. The shift click stretches the range to columns 1 to
  // 3 and rows 1 to 2, and neither the current cell nor the events change.
  void shiftClicksAndDragsSelectARangeSilently() {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {1, 1}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CentreOf(*grid, {3, 2}));
    QCOMPARE(selections.size(), 1u);
    QVERIFY(grid->IsSelected({2, 2}));
    QVERIFY(grid->IsSelected({3, 1}));
    QVERIFY(!grid->IsSelected({4, 2}));
    QCOMPARE(grid->CurrentCell(), (GridCell{1, 1}));

    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {5, 5}));
    // A move during a drag: no button changes, so the first is NoButton, while the second says the
    // left one is still held.
    QMouseEvent move(QEvent::MouseMove, CentreOf(*grid, {7, 6}), grid->viewport()->mapToGlobal(CentreOf(*grid, {7, 6})),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {7, 6}));
    QCOMPARE(selections.size(), 2u);  // the press only
    QVERIFY(grid->IsSelected({6, 6}));
    QCOMPARE(grid->CurrentCell(), (GridCell{5, 5}));
  }

  void aDragHeldPastAnEdgeScrollsThatWay() {
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {1, 1}));
    // Only the bottom edge is passed. x 100 stays inside, so the horizontal bar must not move.
    const QPoint below(100, grid->viewport()->height() + 30);
    QTest::mouseMove(grid->viewport(), below);
    QTest::qWait(20 * StringGrid::kAutoScrollInterval.count());
    const int scrolled = grid->verticalScrollBar()->value();
    // Twenty intervals are waited for but only five rows required, since timers may fire late on a
    // busy machine.
    QVERIFY2(scrolled >= 5, "about one row per interval");
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    const QPoint inside(100, 100);
    QTest::mouseMove(grid->viewport(), inside);  // back inside: the scrolling stops
    QTest::qWait(5 * StringGrid::kAutoScrollInterval.count());
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, inside);
    // With a pitch of 26, the point 100, 100 is column 3 and the third row below the first visible
    // one. The range therefore runs from 1, 1 to column 3 and row scrolled + 3, and holds this
    // cell.
    QVERIFY(grid->IsSelected({1, scrolled + 2}));
    QCOMPARE(selections.size(), 1u);  // a drag moves no current cell
  }

  // Unlike a shift click, Shift with an arrow key moves the current cell and raises an event. Five
  // keys give four events: 1, 0, then 1, 1, then the page down, whose row depends on the view's
  // height, then 36, 36. The last key finds no column to move to.
  void everyKeyboardMoveSelects() {
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_Right);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid.get(), Qt::Key_Right);  // at the edge: no move, no event
    QCOMPARE(selections.size(), 4u);
    QCOMPARE(selections[0], (GridCell{1, 0}));
    QCOMPARE(selections[1], (GridCell{1, 1}));
    QCOMPARE(selections[3], (GridCell{36, 36}));
    QCOMPARE(grid->CurrentCell(), (GridCell{36, 36}));
    QCOMPARE(grid->Geometry().CellsIn(grid->viewport()->rect()).last, (GridCell{36, 36}));  // scrolled into view
  }

  void aSmallerCountMovesTheCurrentCellColumnFirst() {
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    // Forgets the event of the jump to 36, 36, so only those caused by the smaller counts are
    // left.
    selections.clear();
    cells.SetColCount(35);
    cells.SetRowCount(35);
    // Both counts have shrunk by now, yet the grid reports two moves: first the column goes to 34
    // with the row still at 36, a row that no longer exists, then the row follows. A client must
    // be ready for that first cell.
    grid->FollowCounts();
    QCOMPARE(selections.size(), 2u);
    QCOMPARE(selections[0], (GridCell{34, 36}));
    QCOMPARE(selections[1], (GridCell{34, 34}));
    QCOMPARE(grid->CurrentCell(), (GridCell{34, 34}));
    cells.SetColCount(37);
    // Growing back leaves the current cell at 34, 34 and raises no event.
    grid->FollowCounts();
    QCOMPARE(selections.size(), 2u);
  }

  void drawsEachVisibleCellOnceRowByRow() {
    drawn.clear();
    // repaint paints before it returns, so drawn is complete on the next line. update would only
    // ask for a later paint.
    grid->viewport()->repaint();
    const auto range = grid->Geometry().CellsIn(grid->viewport()->rect());
    const std::size_t cols = static_cast<std::size_t>(range.last.col - range.first.col + 1);
    const std::size_t rows = static_cast<std::size_t>(range.last.row - range.first.row + 1);
    QCOMPARE(drawn.size(), cols * rows);
    // Row by row means the second call is column 1 of the same row, and the call after a full row
    // of cols cells starts row 1.
    QCOMPARE(drawn.front().col, 0);
    QCOMPARE(drawn[1].col, 1);
    QCOMPARE(drawn[cols].row, 1);
    QCOMPARE(drawn.back().col, range.last.col);
  }

  void anErrorEndsTheCallbacksOfThePassAndIsHandedOnOnce() {
    // Cell 0, 0 is drawn, then 1, 0 is painted red and throws, so two calls are recorded. The
    // cells after it, in the same row and the next, keep the background.
    client.onDraw = [this](GridCanvas& canvas, GridCell cell, const QRect& rect) {
      drawn.push_back({cell.col, cell.row});
      canvas.SetBrushColour(Qt::red);
      canvas.TextInRect(rect, rect.left(), rect.top(), "");
      if (cell.col == 1 && cell.row == 0) throw velmora::Error("stop");
    };
    drawn.clear();
    const QImage image = grid->viewport()->grab().toImage();
    QCOMPARE(drawn.size(), 2u);
    QCOMPARE(client.errors, std::vector<std::string>{"stop"});
    QCOMPARE(image.pixelColor(CentreOf(*grid, {1, 0})), QColor(Qt::red));  // painted before the error
    QCOMPARE(image.pixelColor(CentreOf(*grid, {2, 0})), grid->Colours().background);
    QCOMPARE(image.pixelColor(CentreOf(*grid, {0, 1})), grid->Colours().background);
  }

  // A scroll moves what is painted and paints only the row or column it uncovers, and the
  // result is the picture a full repaint gives.
  void aScrollPaintsOnlyTheUncoveredStrip_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("a row down") << 0 << 1;
    QTest::newRow("a column right") << 1 << 0;
    QTest::newRow("a row up") << 0 << -1;
  }
  void aScrollPaintsOnlyTheUncoveredStrip() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    for (std::int32_t col = 0; col < 37; ++col) {
      // Every cell gets its own number, for example 304 for column 3, row 4, because rows stay
      // below 100. Content moved by the wrong distance therefore shows up in the picture.
      for (std::int32_t row = 0; row < 37; ++row) cells.SetCellText(col, row, std::to_string(col * 100 + row));
    }
    // Starting at 5, 5 leaves room to scroll up as well as down and right.
    grid->ScrollTo({5, 5});
    // Finishes the paint the jump caused, so that drawn holds only what the single step draws.
    grid->viewport()->repaint();
    drawn.clear();
    grid->horizontalScrollBar()->setValue(5 + dx);
    grid->verticalScrollBar()->setValue(5 + dy);
    QCoreApplication::processEvents();  // paints what the scroll left to paint
    const QImage scrolled = OnScreen(*grid);
    const auto range = grid->Geometry().CellsIn(grid->viewport()->rect());
    // A sideways step uncovers a column, whose cells are counted by rows. A step up or down
    // uncovers a row, counted by columns.
    const std::size_t strip = dx != 0 ? static_cast<std::size_t>(range.last.row - range.first.row + 1)
                                      : static_cast<std::size_t>(range.last.col - range.first.col + 1);
    QVERIFY2(drawn.size() <= 2 * strip, "one strip of cells (two where the strip cuts a cell)");
    // The full repaint is the reference: what was moved and patched on the screen must equal it
    // pixel for pixel.
    grid->viewport()->repaint();
    QCOMPARE(scrolled, OnScreen(*grid));
  }

  void anySizeATraderCanTypeNeitherCrashesNorHangs() {
    // The smallest int is written as a sum because 2147483648 does not fit an int, and a list of
    // mixed types would not compile here.
    for (int size : {0, -1, -2147483647 - 1, 1, 2000000000, 2147483647}) {
      grid->SetDefaultColWidth(size);
      grid->SetDefaultRowHeight(size);
      // The size comes back as it was set, even a negative one, though cells of negative size are
      // drawn as zero.
      QCOMPARE(grid->DefaultColWidth(), size);
      grid->viewport()->grab();
      grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
      grid->viewport()->grab();
    }
    cells.Reshape(10001, 10001);
    grid->FollowCounts();
    for (int size : {0, 18, 2000000000}) {
      grid->SetDefaultColWidth(size);
      grid->SetDefaultRowHeight(size);
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
      drawn.clear();
      grid->viewport()->grab();
      // At size 0 every pixel is a cell, so a pass may draw at most about 401 * 301 = 120,701
      // cells of the 100,020,001 there are. This bound is what keeps a paint from hanging.
      QVERIFY(drawn.size() <= 401u * 301u);
      QVERIFY(!drawn.empty());
    }
  }

  void textBeyondTheCellIsCut() {
    cells.SetCellText(0, 0, "123456789012345");
    grid->SetClient(nullptr);
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->Geometry().CellRect({0, 0});
    QCOMPARE(image.pixelColor(cell.right() + 1, cell.top() + 8), grid->Colours().lines);
    // The line beside the cell is checked above. These are the next 18 pixels, x 26 to 43, inside
    // the empty neighbour, at a height where digits running over would leave marks.
    for (int x = cell.right() + 2; x < cell.right() + 20; ++x) {
      QCOMPARE(image.pixelColor(x, cell.top() + 8), grid->Colours().background);
    }
  }
};

VELMORA_WINDOW_TEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
