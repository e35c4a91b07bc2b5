// How the grid paints, pixel by pixel: cell texts drawn from the glyph cache look exactly
// as QPainter::drawText draws them, and the grid lines and the area past the last cell
// have their colours at every pixel, for a whole repaint and for a part of the grid.

#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "main/main_window.h"
#include "grid/glyph_cache.h"
#include "grid/string_grid.h"
#include "window_fixture.h"

namespace {

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The colour a pixel of an empty grid must have: a line between cells inside the cells'
// area, the grid colour elsewhere (in the cells and past the last column and row).
QColor ExpectedColour(const GridGeometry& geometry, const GridColours& colours, QPoint pixel) {
  const std::int64_t cellsRight = (std::int64_t{geometry.colCount} - geometry.firstCol) * geometry.ColPitch() - 1;
  const std::int64_t cellsBottom = (std::int64_t{geometry.rowCount} - geometry.firstRow) * geometry.RowPitch() - 1;
  const bool inCells = pixel.x() < cellsRight && pixel.y() < cellsBottom;
  const bool onLine = pixel.x() % geometry.ColPitch() == geometry.DrawnWidth() ||
                      pixel.y() % geometry.RowPitch() == geometry.DrawnHeight();
  return inCells && onLine ? colours.lines : colours.background;
}

}  // namespace

class TestGridPainting : public QObject {
  Q_OBJECT

 private slots:
  void cachedGlyphsLookLikeDrawText_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("mustBeCached");
    MainWindow form;
    QTest::newRow("the grid's font") << form.Grid()->font() << true;
    QFont large = form.Grid()->font();
    large.setPixelSize(23);
    QTest::newRow("larger") << large << false;
    QTest::newRow("Liberation Serif") << QFont("Liberation Serif", 12) << false;
  }

  void cachedGlyphsLookLikeDrawText() {
    QFETCH(QFont, font);
    QFETCH(bool, mustBeCached);
    const GlyphCache cache(font);
    if (mustBeCached) QVERIFY(cache.Width("0123456789-+.,E ").has_value());
    QVERIFY(!cache.Width("abc").has_value());
    const QStringList texts{"1", "11", "111", "1553", "10503", "00-1", "-10-1", "032400", "-1.5E-7",
                            "1.23456789012346E15", "1,5", "7 1", "E1", "-0", "+41", "NAN", "abc", "é1"};
    for (const QString& text : texts) {
      const QPointF origin(3, 20);
      QImage shaped = Blank({260, 30});
      QImage cached = Blank({260, 30});
      {
        QPainter painter(&shaped);
        painter.setFont(font);
        painter.drawText(origin, text);
      }
      {
        QPainter painter(&cached);
        painter.setFont(font);
        const std::string utf8 = text.toStdString();
        if (const std::optional<qreal> width = cache.Width(utf8)) {
          QCOMPARE(qRound(*width), QFontMetrics(font).horizontalAdvance(text));
          cache.Draw(painter, origin, utf8);
        } else {
          painter.drawText(origin, text);
        }
      }
      QVERIFY2(shaped == cached, qPrintable(text));
    }
  }

  void everyBackgroundPixelHasItsColour_data() {
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QRect>("part");
    for (int cellSize : {0, 1, 5, 25}) {
      for (int count : {3, 37}) {
        QTest::addRow("%d px, %d cells", cellSize, count) << cellSize << count << 0 << QRect();
        QTest::addRow("%d px, %d cells, scrolled, a part", cellSize, count) << cellSize << count << 2
                                                                             << QRect(25, 7, 131, 77);
      }
    }
  }

  void everyBackgroundPixelHasItsColour() {
    QFETCH(int, cellSize);
    QFETCH(int, count);
    QFETCH(int, scroll);
    QFETCH(QRect, part);
    StringGrid grid;
    grid.resize(300, 200);
    grid.SetDefaultColWidth(cellSize);
    grid.SetDefaultRowHeight(cellSize);
    const velmora::CellMatrix cells(count, count);
    grid.ShowCells(cells);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.horizontalScrollBar()->setValue(scroll);
    grid.verticalScrollBar()->setValue(scroll);
    const QRect area = part.isNull() ? grid.viewport()->rect() : part;
    QImage image = Blank(grid.viewport()->size());
    grid.viewport()->render(&image, area.topLeft(), QRegion(area));
    const GridGeometry geometry = grid.Geometry();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint pixel(x, y);
        if (grid.CurrentCell() == GridCell{} && geometry.CellRect({0, 0}).adjusted(0, 0, 1, 1).contains(pixel)) {
          continue;  // the current cell's focus frame
        }
        QCOMPARE(QColor(image.pixel(pixel)), ExpectedColour(geometry, grid.Colours(), pixel));
      }
    }
  }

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
    StringGrid& grid = *form.Grid();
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

VELMORA_WINDOW_TEST_MAIN(TestGridPainting)
#include "tst_grid_painting.moc"
