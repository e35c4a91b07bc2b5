// The grid's cell arithmetic, without rendering.

#include <QTest>

#include "grid/grid_geometry.h"

class TestGridGeometry : public QObject {
  Q_OBJECT

 private slots:
  // For a point that hits nothing, col and row are fillers that the test does not fetch.
  void cellAt_data() {
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("firstCol");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("first cell") << 25 << 0 << QPoint(0, 0) << true << 0 << 0;
    QTest::newRow("last pixel of a cell") << 25 << 0 << QPoint(24, 24) << true << 0 << 0;
    QTest::newRow("grid line belongs left") << 25 << 0 << QPoint(25, 25) << true << 0 << 0;
    // A cell and its line take 25 + 1 = 26 pixels, so x 26 is column 1 and y 52 is row 2.
    QTest::newRow("next cell") << 25 << 0 << QPoint(26, 52) << true << 1 << 2;
    QTest::newRow("scrolled") << 25 << 30 << QPoint(26, 0) << true << 31 << 0;
    // 37 * 26 = 962 is still inside the viewport's 1000 pixels, so the miss comes from the end of
    // the columns and not from the edge of the view.
    QTest::newRow("past the last column") << 25 << 0 << QPoint(37 * 26, 0) << false << 0 << 0;
    QTest::newRow("zero-size cells are one pixel apart") << 0 << 0 << QPoint(5, 7) << true << 5 << 7;
    QTest::newRow("negative sizes draw as zero") << -40 << 0 << QPoint(5, 7) << true << 5 << 7;
    QTest::newRow("huge cells") << 2000000000 << 0 << QPoint(900, 900) << true << 0 << 0;
  }
  void cellAt() {
    QFETCH(int, cellSize);
    QFETCH(int, firstCol);
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    const GridGeometry geometry{cellSize, cellSize, 37, 37, firstCol, 0, QSize(1000, 600)};
    const auto cell = geometry.CellAt(point);
    QCOMPARE(cell.has_value(), hit);
    if (hit) {
      QFETCH(int, col);
      QFETCH(int, row);
      QCOMPARE(cell->col, col);
      QCOMPARE(cell->row, row);
    }
  }

  void cellRectIsCutAtTheViewport() {
    const GridGeometry small{25, 25, 37, 37, 0, 0, QSize(1000, 600)};
    QCOMPARE(small.CellRect({1, 2}), QRect(26, 52, 25, 25));
    // The cell would begin at 36 * 26 = 936, which is inside the width of 1000 but below the
    // height of 600.
    QVERIFY(small.CellRect({36, 36}).isEmpty());
    const GridGeometry huge{2000000000, 2000000000, 10001, 10001, 5000, 5000, QSize(1000, 600)};
    // A cut cell reaches one pixel past the viewport, 1001 by 601, and not exactly to its edge.
    QCOMPARE(huge.CellRect({5000, 5000}), QRect(0, 0, 1001, 601));
    QVERIFY(huge.CellRect({5001, 5000}).isEmpty());
    QVERIFY(huge.CellRect({4999, 5000}).isEmpty());
  }

  void visibleCellsOfAnArea() {
    const GridGeometry geometry{18, 18, 10001, 10001, 4000, 9000, QSize(1920, 1015)};
    const auto range = geometry.CellsIn(QRect(0, 0, 1920, 1015));
    QVERIFY(!range.empty);
    QCOMPARE(range.first, (GridCell{4000, 9000}));
    // The pitch is 19. The last pixel, 1919, gives 1919 / 19 = 101, so column 4101 counts although
    // only one pixel of it shows.
    QCOMPARE(range.last, (GridCell{4000 + 1919 / 19, 9000 + 1014 / 19}));
    const GridGeometry edge{18, 18, 37, 37, 30, 30, QSize(1920, 1015)};
    QCOMPARE(edge.CellsIn(QRect(0, 0, 1920, 1015)).last, (GridCell{36, 36}));
    // All 37 columns take 37 * 19 = 703 of 1920 pixels, so there is nothing to scroll.
    QCOMPARE(edge.MaxFirstCol(), 0);
    const GridGeometry big{25, 25, 10001, 10001, 0, 0, QSize(1000, 600)};
    // The last whole column needs no line after it, hence 1001 and not 1000: 1001 / 26 = 38
    // columns, and the furthest first column is 10001 - 38 = 9963.
    QCOMPARE(big.VisibleCols(), 1001 / 26);
    QCOMPARE(big.MaxFirstCol(), 10001 - 1001 / 26);
  }
};

QTEST_APPLESS_MAIN(TestGridGeometry)
#include "tst_grid_geometry.moc"
