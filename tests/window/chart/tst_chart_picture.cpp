// The chart's picture without a window: whatever prices the reader takes, a paint ends.

#include <QImage>
#include <QPainter>
#include <QTest>

#include "chart/chart_picture.h"
#include "engine/price_file.h"

class TestChartPicture : public QObject {
  Q_OBJECT

 private slots:
  // Prices whose grain is finer than a double's spacing there, and prices near the largest
  // a file may hold: the price axis still draws its lines and ends.
  void aPaintEndsAtAnyPriceTheReaderTakes_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::newRow("16 significant digits") << QByteArray("2024-01-02,43000.123456789012,43000.123456789013,"
                                                         "43000.123456789012,43000.123456789013\n");
    QTest::newRow("a hundred million billion") << QByteArray("2024-01-02,100000000000000000,100000000000000000,"
                                                             "100000000000000000,100000000000000000\n");
  }
  void aPaintEndsAtAnyPriceTheReaderTakes() {
    QFETCH(QByteArray, rows);
    ChartContent content;
    content.history = std::make_shared<const velmora::PriceHistory>(
        velmora::ParsePriceHistory(("Date,Open,High,Low,Close\n" + rows).toStdString(), "prices.csv"));
    QImage image(800, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    const ChartLayout layout = PaintChart(painter, image.rect(), content, ChartView{0, 20, false});
    QCOMPARE(layout.LastBar(), std::int64_t{0});
  }
};

QTEST_MAIN(TestChartPicture)
#include "tst_chart_picture.moc"
