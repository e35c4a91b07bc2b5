// The chart's picture without a window: whatever prices the reader takes, a paint ends, and
// its labels are laid out clear of one another.

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <QPainter>
#include <QTest>

#include "chart/chart_picture.h"
#include "chart/level_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/pivots.h"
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

  // Crowded pivots, levels a few cents apart and time lines a day apart: every label drawn
  // lies whole inside the plot and overlaps none, the newest pivot's included.
  void labelsNeitherOverlapNorRunPastThePlot() {
    std::string rows = "Date,Open,High,Low,Close\n";
    auto day = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1};
    for (int i = 0; i < 60; ++i, day += std::chrono::days{1}) {
      const double mid = 4800 + (i % 2 == 0 ? 1 : -1) * (i % 5) * 0.37;  // a high or a low at every other bar
      const std::chrono::year_month_day date{day};
      char row[120];
      std::snprintf(row, sizeof row, "%04d-%02u-%02u,%.2f,%.2f,%.2f,%.2f\n", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), mid, mid + 0.5, mid - 0.5, mid);
      rows += row;
    }
    ChartContent content;
    content.history = std::make_shared<const velmora::PriceHistory>(velmora::ParsePriceHistory(rows, "prices.csv"));
    content.pivots = velmora::FindPivots(*content.history, velmora::ReadPivotRule("bars:1,1"));
    QVERIFY(content.pivots.size() > 20);
    for (int i = 0; i < 6; ++i)
      content.derived.push_back(std::make_shared<LevelDrawing>(4800 + 0.05 * i, QString("+%1°").arg(45 * i)));
    for (int i = 0; i < 6; ++i)
      content.derived.push_back(std::make_shared<TimeLineDrawing>(std::chrono::sys_days{std::chrono::year{2024} / 1 / 20} +
                                                                      std::chrono::days{i},
                                                                  QString("%1 days").arg(90 + i)));
    // The newest pivot 15 pixels inside the plot's right edge: no room for its label there.
    QImage image(900, 500, QImage::Format_RGB32);
    const QRect plot = PlotOf(image.rect());
    const double barPixels = (plot.right() - 15 - plot.left()) / (static_cast<double>(content.pivots.back().bar) + 0.5);
    QPainter painter(&image);
    const ChartLayout layout = PaintChart(painter, image.rect(), content, ChartView{0, barPixels, false});
    const std::vector<QRectF>& placed = layout.Labels().Placed();
    QVERIFY(placed.size() > 10);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      QVERIFY(QRectF(layout.Plot()).contains(placed[i]));
      for (std::size_t j = i + 1; j < placed.size(); ++j) QVERIFY(!placed[i].intersects(placed[j]));
    }
    // The newest pivot, at the plot's right edge, is labelled on its left, whole.
    const velmora::Pivot& newest = content.pivots.back();
    const double x = layout.X(static_cast<double>(newest.bar) + 0.5), y = layout.Y(layout.Value(newest.grains));
    QVERIFY(x > plot.right() - 16 && x < plot.right() - 14);
    QVERIFY(std::ranges::any_of(placed, [&](const QRectF& box) {
      return box.right() <= x && box.right() > x - 10 && std::abs(box.center().y() - y) < kMarkerBase + 20;
    }));
  }

  // Closes that double each bar, drawn as a line: on a log scale the line is straight (each
  // bar's close as far above the one before), on a linear one it bends upward.
  void aLogScaleDrawsEqualPercentMovesEquallyTall() {
    const auto history = std::make_shared<const velmora::PriceHistory>(velmora::ParsePriceHistory(
        "Date,Open,High,Low,Close\n2024-01-01,10,10,10,10\n2024-01-02,20,20,20,20\n2024-01-03,40,40,40,40\n"
        "2024-01-04,80,80,80,80\n2024-01-05,160,160,160,160\n",
        "closes.csv"));
    ChartContent content;
    content.history = history;
    const ChartColours colours;
    // The rows of the line's colour in the middle column of each bar.
    const auto rowsOfCloses = [&](bool log) {
      ChartView view{-0.5, 100, false};
      view.closesLine = true;
      view.logScale = log;
      QImage image(720, 500, QImage::Format_RGB32);
      QPainter painter(&image);
      const ChartLayout layout = PaintChart(painter, image.rect(), content, view, colours);
      painter.end();
      std::vector<int> rows;
      for (int bar = 0; bar < 5; ++bar) {
        const int x = static_cast<int>(layout.X(bar + 0.5));
        int found = -1;
        for (int y = layout.Plot().top(); y <= layout.Plot().bottom() && found < 0; ++y)
          if (image.pixelColor(x, y).lightness() < 100) found = y;  // the line's dark pixels, not the grid's
        rows.push_back(found);
      }
      return std::pair{rows, layout.LogScale()};
    };
    const auto [logRows, isLog] = rowsOfCloses(true);
    QVERIFY(isLog);
    for (int bar = 2; bar < 5; ++bar) QVERIFY(std::abs((logRows[bar - 1] - logRows[bar]) - (logRows[0] - logRows[1])) <= 2);
    const auto [linearRows, isLinear] = rowsOfCloses(false);
    QVERIFY(!isLinear);
    QVERIFY((linearRows[3] - linearRows[4]) > 4 * (linearRows[0] - linearRows[1]));
  }

  // A file with volumes: a pane under the prices, each bar's volume a column as tall as its
  // share of the largest in view; a file without has none.
  void volumesStandInAPaneUnderThePrices() {
    ChartContent content;
    content.history = std::make_shared<const velmora::PriceHistory>(velmora::ParsePriceHistory(
        "Date,Open,High,Low,Close,Volume\n2024-01-01,10,12,9,11,400\n2024-01-02,11,13,10,12,200\n2024-01-03,12,12,11,11,100\n",
        "volumes.csv"));
    const ChartColours colours;
    QImage image(700, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    const ChartLayout layout = PaintChart(painter, image.rect(), content, ChartView{-0.5, 150, false}, colours);
    painter.end();
    const QRect& pane = layout.VolumePane();
    QVERIFY(!pane.isEmpty());
    QVERIFY(layout.Plot().bottom() < pane.top());
    const auto heightAt = [&](int bar) {
      const int x = static_cast<int>(layout.X(bar + 0.5));
      int height = 0;
      for (int y = pane.bottom(); y > pane.top() && image.pixelColor(x, y) == colours.volume; --y) ++height;
      return height;
    };
    QCOMPARE(heightAt(0), pane.height() - 2);
    QVERIFY(std::abs(heightAt(1) - (pane.height() - 2) / 2) <= 1);
    QVERIFY(std::abs(heightAt(2) - (pane.height() - 2) / 4) <= 1);
    ChartContent without;
    without.history = std::make_shared<const velmora::PriceHistory>(
        velmora::ParsePriceHistory("Date,Open,High,Low,Close\n2024-01-01,10,12,9,11\n", "prices.csv"));
    QVERIFY(ChartLayout(without, ChartView{}, PlotOf(image.rect())).VolumePane().isEmpty());
  }
};

QTEST_MAIN(TestChartPicture)
#include "tst_chart_picture.moc"
