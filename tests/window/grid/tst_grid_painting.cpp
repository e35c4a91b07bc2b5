// How the grid paints, pixel by pixel: cell texts drawn from the glyph cache look exactly
// as QPainter::drawText draws them, and the grid lines and the area past the last cell
// have their colours at every pixel, for a whole repaint and for a part of the grid.

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "document/square_document.h"
#include "grid/glyph_cache.h"
#include "grid/string_grid.h"
#include "grid_pixels.h"
#include "strip/control_strip.h"
#include "test_application.h"


namespace {

// Writes each cell's number as the window does, from the cell's top-left corner, and frames
// the cells asked for.
class FramingClient : public StringGridClient {
 public:
  explicit FramingClient(bool framed) : framed_(framed) {}
  // The text is the same in every cell and doesn't depend on the frame, so pictures made with a
  // framed and an unframed client can differ only by what the frame adds.
  void DrawCell(GridCanvas& canvas, GridCell, const QRect& rect) override {
    canvas.SetBrushColour(Qt::white);
    canvas.SetFontColour(Qt::black);
    canvas.TextInRect(rect, rect.left(), rect.top(), "406");
  }
  void PaintFailed(const std::string&) override {}
  std::optional<CellFrame> FrameOf(GridCell) const override {
    return framed_ ? std::optional(CellFrame{QColor(0, 170, 170), 3}) : std::nullopt;
  }

 private:
  bool framed_;
};

// Shows a 3 x 3 grid that draws through the client and returns its viewport as a picture. The
// image is null if the window isn't exposed in time, which the caller has to check before it reads
// pixels.
QImage PaintedWith(FramingClient& client) {
  StringGrid grid;
  grid.resize(200, 100);
  grid.SetClient(&client);
  const velmora::CellMatrix cells(3, 3);
  grid.ShowCells(cells);
  grid.show();
  if (!QTest::qWaitForWindowExposed(&grid)) return {};
  QImage image = Blank(grid.viewport()->size());
  grid.viewport()->render(&image);
  return image;
}

}  // namespace

// Two of the tests compare one drawing with another, cached with uncached text and framed with
// unframed cells; the third compares pixels with ExpectedColour(). All three render into images
// from Blank(), so what nothing paints stays white.
class TestGridPainting : public QObject {
  Q_OBJECT

 private slots:
  void cachedGlyphsLookLikeDrawText_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("mustBeCached");
    SquareDocument document;
    const ControlStrip strip(document);
    // Only the grid's own font has to be cacheable. The cache may decline the other two, and the
    // comparison then runs through drawText on both sides.
    QTest::newRow("the grid's font") << strip.Grid()->font() << true;
    QFont large = strip.Grid()->font();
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
    // "abc" was just shown to have no cached width, so it takes the fallback to drawText below.
    const QStringList texts{"1", "11", "111", "1553", "10503", "00-1", "-10-1", "032400", "-1.5E-7",
                            "1.23456789012346E15", "1,5", "7 1", "E1", "-0", "+41", "NAN", "abc", "é1"};
    for (const QString& text : texts) {
      const QPointF origin(3, 20);
      QImage shaped = Blank({260, 30});
      QImage cached = Blank({260, 30});
      {
        // Each painter has a block of its own so that it has finished with its image before the
        // two images are compared.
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

  void aFrameLeavesItsCellsTextWhole() {
    FramingClient plain(false), framed(true);
    const QImage without = PaintedWith(plain), with = PaintedWith(framed);
    QVERIFY(!without.isNull() && without.size() == with.size());
    // The text's dark pixels stay dark (the frame is teal), and it is written once, not
    // thickened by a second pass of its antialiased edges.
    const auto dark = [](QRgb pixel) { return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100; };
    int ink = 0;
    for (int y = 0; y < without.height(); ++y) {
      for (int x = 0; x < without.width(); ++x) {
        if (!dark(without.pixel(x, y))) continue;
        ++ink;
        QVERIFY2(dark(with.pixel(x, y)), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
      }
    }
    // Without any dark pixel the loop above would have checked nothing.
    QVERIFY(ink > 0);
    // The frame's 3 pixels are left out on each side, so in the first 25-pixel cell the pixels
    // from 3 to 21 both ways must be identical in the two pictures.
    const QRect inside = QRect(0, 0, 25, 25).adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) QCOMPARE(with.pixel(x, y), without.pixel(x, y));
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
    // render() puts the region's top-left corner at the given offset; passing the area's own
    // corner keeps image and viewport coordinates equal, so (25, 7) in the grid is (25, 7) in the
    // image.
    grid.viewport()->render(&image, area.topLeft(), QRegion(area));
    // Read after scrolling, because a scroll bar clamps its value to its range and a grid that
    // fits the view may not have moved by 2 at all.
    const GridGeometry geometry = grid.Geometry();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint pixel(x, y);
        // The excluded rectangle is one pixel wider and taller than the cell, and so takes in the
        // lines to its right and below it. If another cell is current, nothing is left out.
        if (grid.CurrentCell() == GridCell{} && geometry.CellRect({0, 0}).adjusted(0, 0, 1, 1).contains(pixel)) {
          continue;  // the current cell's focus frame
        }
        QCOMPARE(QColor(image.pixel(pixel)), ExpectedColour(geometry, grid.Colours(), pixel));
      }
    }
  }
};

VELMORA_WINDOW_TEST_MAIN(TestGridPainting)
#include "tst_grid_painting.moc"
