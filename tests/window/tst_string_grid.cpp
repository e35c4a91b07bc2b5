// The string grid control on its own: selection events, the draw callback, errors raised
// while painting, and sizes that must neither crash nor hang.

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "error.h"
#include "string_grid.h"
#include "window_test_main.h"

namespace {

// Drives a StringGrid with mouse, keys and forced paints, then checks what it reports, what it
// holds as current and selected, and the pixels it leaves. init gives each test a new grid whose
// callbacks append to two logs, one of selection events and one of drawn cells. Showing the grid
// can already fill the drawing log, so tests that count drawn cells clear it just before the paint
// they measure. Some tests put their own callback in place of init's, and the log it fed then
// grows only if the new one feeds it.
struct Drawn {
  std::int32_t col;
  std::int32_t row;
};

// The point is used as a position in the viewport, so events made from it go to grid->viewport(),
// not to the grid.
QPoint CentreOf(const StringGrid& grid, GridCell cell) { return grid.Geometry().CellRect(cell).center(); }

}  // namespace

class TestStringGrid : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<StringGrid> grid;
  std::vector<GridCell> selections;
  std::vector<Drawn> drawn;

 private slots:
  void init() {
    grid = std::make_unique<StringGrid>();
    grid->resize(400, 300);
    grid->SetDefaultColWidth(25);
    grid->SetDefaultRowHeight(25);
    // 37 cells of 25 pixels need at least 925 pixels each way, far more than the 400 by 300
    // widget, so the grid can scroll in both directions.
    grid->SetColCount(37);
    grid->SetRowCount(37);
    selections.clear();
    drawn.clear();
    // Hooked up after the counts are set, so no event from the setup can enter the log.
    grid->OnSelectCell = [this](std::int32_t col, std::int32_t row) { selections.push_back({col, row}); };
    grid->OnDrawCell = [this](GridCanvas&, std::int32_t col, std::int32_t row, const QRect&) {
      drawn.push_back({col, row});
    };
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
  }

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
    // {-1, -1} is no cell, so the comparison also fails if the handler never runs.
    GridCell currentDuringEvent{-1, -1};
    grid->OnSelectCell = [&](std::int32_t, std::int32_t) { currentDuringEvent = grid->CurrentCell(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {3, 1}));
    QCOMPARE(currentDuringEvent, (GridCell{0, 0}));
    QCOMPARE(grid->CurrentCell(), (GridCell{3, 1}));
  }

  void shiftClicksAndDragsSelectARangeSilently() {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {1, 1}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CentreOf(*grid, {3, 2}));
    QCOMPARE(selections.size(), 1u);
    // The range runs from the clicked {1, 1} to {3, 2}: columns 1 to 3 and rows 1 to 2. {2, 2} and
    // {3, 1} are inside, {4, 2} is one column too far.
    QVERIFY(grid->IsSelected({2, 2}));
    QVERIFY(grid->IsSelected({3, 1}));
    QVERIFY(!grid->IsSelected({4, 2}));
    QCOMPARE(grid->CurrentCell(), (GridCell{1, 1}));

    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CentreOf(*grid, {5, 5}));
    // A move has no button of its own, hence NoButton; the held left button in the next argument
    // is what makes it a drag.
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
    // Only y is outside the viewport. x = 100 stays within it, so the horizontal bar must not
    // move.
    const QPoint below(100, grid->viewport()->height() + 30);
    QTest::mouseMove(grid->viewport(), below);
    // Twenty intervals are allowed for at least five rows, which leaves room for late timers.
    QTest::qWait(20 * StringGrid::kAutoScrollInterval.count());
    const int scrolled = grid->verticalScrollBar()->value();
    QVERIFY2(scrolled >= 5, "about one row per interval");
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    const QPoint inside(100, 100);
    QTest::mouseMove(grid->viewport(), inside);  // back inside: the scrolling stops
    QTest::qWait(5 * StringGrid::kAutoScrollInterval.count());
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, inside);
    // The scroll bar counts rows. At a value of 15 the top row is 15, and y = 100 lies at least
    // three 25-pixel rows lower, so the range from {1, 1} takes in {1, 17}.
    QVERIFY(grid->IsSelected({1, scrolled + 2}));
    QCOMPARE(selections.size(), 1u);  // a drag moves no current cell
  }

  void everyKeyboardMoveSelects() {
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_Right);
    // Unlike a Shift+click, Shift with an arrow key moves the current cell and raises the event.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid.get(), Qt::Key_Right);  // at the edge: no move, no event
    // Five keys, four events. selections[2], from Page Down, is not compared because its row
    // depends on how many rows fit the viewport.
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
    selections.clear();
    // The current cell is {36, 36}. 35 columns end at index 34, which gives {34, 36}; the row
    // count then brings it to {34, 34}. Growing the columns again leaves it there, without an
    // event.
    grid->SetColCount(35);
    grid->SetRowCount(35);
    QCOMPARE(selections.size(), 2u);
    QCOMPARE(selections[0], (GridCell{34, 36}));
    QCOMPARE(selections[1], (GridCell{34, 34}));
    QCOMPARE(grid->CurrentCell(), (GridCell{34, 34}));
    grid->SetColCount(37);
    QCOMPARE(selections.size(), 2u);
  }

  void drawsEachVisibleCellOnceRowByRow() {
    drawn.clear();
    // repaint() paints before it returns, where update() would only queue the paint and leave the
    // log empty.
    grid->viewport()->repaint();
    const auto range = grid->Geometry().CellsIn(grid->viewport()->rect());
    // Both ends of the range are visible cells, hence the + 1: columns 0 to 14 are 15.
    const std::size_t cols = static_cast<std::size_t>(range.last.col - range.first.col + 1);
    const std::size_t rows = static_cast<std::size_t>(range.last.row - range.first.row + 1);
    QCOMPARE(drawn.size(), cols * rows);
    QCOMPARE(drawn.front().col, 0);
    QCOMPARE(drawn[1].col, 1);
    // Drawing goes along a row first, so the entry after the first cols entries opens row 1.
    QCOMPARE(drawn[cols].row, 1);
    QCOMPARE(drawn.back().col, range.last.col);
  }

  void anErrorEndsTheCallbacksOfThePassAndIsHandedOnOnce() {
    std::vector<std::string> errors;
    grid->OnPaintError = [&](const std::string& message) { errors.push_back(message); };
    grid->OnDrawCell = [this](GridCanvas& canvas, std::int32_t col, std::int32_t row, const QRect& rect) {
      drawn.push_back({col, row});
      canvas.SetBrushColor(Qt::red);
      canvas.TextInRect(rect, rect.left(), rect.top(), "");
      // Thrown after {1, 0} is logged and filled red, so the log ends at two cells and that fill
      // must survive.
      if (col == 1 && row == 0) throw velmora::Error("stop");
    };
    drawn.clear();
    const QImage image = grid->viewport()->grab().toImage();
    QCOMPARE(drawn.size(), 2u);
    QCOMPARE(errors, std::vector<std::string>{"stop"});
    QCOMPARE(image.pixelColor(CentreOf(*grid, {1, 0})), QColor(Qt::red));  // painted before the error
    // The cells not reached, in the same row and in the next, show the bare grid colour.
    QCOMPARE(image.pixelColor(CentreOf(*grid, {2, 0})), StringGrid::kGridColor);
    QCOMPARE(image.pixelColor(CentreOf(*grid, {0, 1})), StringGrid::kGridColor);
  }

  void anySizeATraderCanTypeNeitherCrashesNorHangs() {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. The
    // setters must keep even such values as given.
    for (int size : {0, -1, -2147483647 - 1, 1, 2000000000, 2147483647}) {
      grid->SetDefaultColWidth(size);
      grid->SetDefaultRowHeight(size);
      QCOMPARE(grid->DefaultColWidth(), size);
      grid->viewport()->grab();
      // At the far end offsets are largest: 37 columns of 2000000000 pixels make 74000000000,
      // beyond 32 bits.
      grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
      grid->viewport()->grab();
    }
    grid->SetColCount(10001);
    grid->SetRowCount(10001);
    for (int size : {0, 18, 2000000000}) {
      grid->SetDefaultColWidth(size);
      grid->SetDefaultRowHeight(size);
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
      drawn.clear();
      grid->viewport()->grab();
      // At most about one cell for each pixel of the 400 by 300 widget, or 120701 callbacks. Going
      // through all 10001 by 10001 cells at size 0 would take over 100 million.
      QVERIFY(drawn.size() <= 401u * 301u);
      QVERIFY(!drawn.empty());
    }
  }

  void textBeyondTheCellIsCut() {
    grid->EditCells().SetCellText(0, 0, "123456789012345");
    // Removes init's callback, which draws nothing, so the text on the image is the grid's own
    // drawing.
    grid->OnDrawCell = nullptr;
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->Geometry().CellRect({0, 0});
    // The pixel right of the cell is the grid line. The next 18 belong to the neighbour and must
    // be blank, though 15 digits are far wider than 25 pixels.
    QCOMPARE(image.pixelColor(cell.right() + 1, cell.top() + 8), StringGrid::kLineColor);
    for (int x = cell.right() + 2; x < cell.right() + 20; ++x) {
      QCOMPARE(image.pixelColor(x, cell.top() + 8), StringGrid::kGridColor);
    }
  }
};

VELMORA_WINDOW_TEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
