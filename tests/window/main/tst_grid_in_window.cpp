// The grid as the window paints it, pixel by pixel.

#include <QLineEdit>
#include <QPushButton>

#include "grid/grid_pixels.h"
#include "window_fixture.h"

class TestGridInWindow : public QObject {
  Q_OBJECT

 private slots:
  // Texts wider and taller than their 12-pixel cells, in the colouring rules' colours,
  // under a selection and overlay frames, at the start of the square and at its end (the
  // last column and row beside the grid colour past them): a repaint of a block of cells
  // at once paints each cell pixel for pixel as a repaint of that cell alone, in which the
  // paint's own clip cuts its text at the cell's edge, and leaves the lines and the area
  // past the cells in their colours.
  void textsOverflowingTheirCellsLookAsWhenClipped_data() {
    QTest::addColumn<bool>("atTheEnd");
    QTest::newRow("start") << false;
    QTest::newRow("end") << true;
  }
  void textsOverflowingTheirCellsLookAsWhenClipped() {
    QFETCH(bool, atTheEnd);
    MainWindow form;
    form.resize(700, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ControlAs<QLineEdit>(Control::SquareSizeEdit)->setText("41");
    form.ControlAs<QLineEdit>(Control::CellSizeEdit)->setText("12");
    form.ControlAs<QPushButton>(Control::StartButton)->click();
    form.ControlAs<QPushButton>(Control::BondsButton)->click();  // five-digit quotes
    StringGrid& grid = form.Grid();
    const GridCell corner = atTheEnd ? GridCell{40, 40} : GridCell{0, 0};
    grid.ScrollIntoView(corner);
    const int inward = atTheEnd ? -1 : 1;
    grid.Select({corner.col + 3 * inward, corner.row + 2 * inward}, {corner.col + 6 * inward, corner.row + 5 * inward},
                corner);
    form.Action(Command::Set90)->trigger();  // frames on the current cell's ring
    // A block of 14 x 12 cells at the corner, with the lines and the area past the cells.
    const GridGeometry geometry = grid.Geometry();
    const GridCell first = atTheEnd ? GridCell{27, 29} : GridCell{0, 0};
    const GridCell last = atTheEnd ? GridCell{40, 40} : GridCell{13, 11};
    const QRect cells = geometry.CellRect(first) | geometry.CellRect(last);
    const QRect block = (atTheEnd ? cells.adjusted(0, 0, 20, 20) : cells.adjusted(0, 0, 1, 1)) & grid.viewport()->rect();
    QVERIFY(block.bottom() > cells.bottom() + 1 || !atTheEnd);
    QImage whole = Blank(grid.viewport()->size());
    grid.viewport()->render(&whole, block.topLeft(), QRegion(block));
    QImage cellByCell = Blank(grid.viewport()->size());
    QRegion inCells;
    for (std::int32_t row = first.row; row <= last.row; ++row) {
      for (std::int32_t col = first.col; col <= last.col; ++col) {
        const QRect cell = geometry.CellRect({col, row});
        grid.viewport()->render(&cellByCell, cell.topLeft(), QRegion(cell));
        inCells += cell;
      }
    }
    for (int y = block.top(); y <= block.bottom(); ++y) {
      for (int x = block.left(); x <= block.right(); ++x) {
        const QPoint pixel(x, y);
        if (inCells.contains(pixel)) {
          QCOMPARE(whole.pixel(pixel), cellByCell.pixel(pixel));
        } else {
          QVERIFY2(QColor(whole.pixel(pixel)) == ExpectedColour(geometry, grid.Colours(), pixel),
                   qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
        }
      }
    }
  }
};

VELMORA_WINDOW_TEST_MAIN(TestGridInWindow)
#include "tst_grid_in_window.moc"
