// Where the chart's pivots stand on the square and what the chosen pivot draws, without a
// window: a document, its chart part and the functions the chart module calls.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "chart/chart_part.h"
#include "chart/level_drawing.h"
#include "chart/pivot_cells.h"
#include "chart/pivot_lines.h"
#include "chart/time_line_drawing.h"
#include "document/square_document.h"

namespace {

// Highs 12 13 15 14 12 and lows 9 8 11 10 9: by bars:1,1 the pivots are the high 15 of
// the 3rd bar and the low 8 of the 2nd.
const char* const kBars =
    "Date,Open,High,Low,Close\n"
    "2024-01-02,10,12,9,11\n2024-01-03,11,13,8,12\n2024-01-04,12,15,11,14\n"
    "2024-01-05,14,14,10,11\n2024-01-08,11,12,9,10\n";

}  // namespace

class TestPivotCells : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;
  // Made afresh for each test.
  std::unique_ptr<SquareDocument> documentOwned;
  std::unique_ptr<ChartPart> chartOwned;
  SquareDocument& document() { return *documentOwned; }

 private slots:
  void init() {
    const QString bars = dir.filePath("bars.csv");
    QFile file(bars);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kBars);
    file.close();
    chartOwned.reset();
    documentOwned = std::make_unique<SquareDocument>();
    chartOwned = std::make_unique<ChartPart>(*documentOwned);
    ChartPart& chart = *chartOwned;
    document().Activate();
    chart.ImportHistory(bars, velmora::SlashedDates::Unknown);
    chart.SetPivotRule("bars:1,1");
    chart.ChoosePivot(ChosenPivot{2, true});
  }

  // On the numbered spiral a price's cell is its own number; the other pivots are framed
  // in their second colour.
  void onTheSpiralAPivotsCellIsItsPrice() {
    SquareDocument& document = this->document();
    const ChartPart& chart = *chartOwned;
    const PivotCells cells = FindPivotCells(document, chart, 0, 4, 100);
    QCOMPARE(cells.chosen, std::optional<std::uint64_t>(15));
    QVERIFY(cells.others.contains(8));
    QVERIFY(cells.others.contains(15));
    // Only the pivots in view, the latest first: the low 8 stands on bar 1, the high 15 on 2.
    QCOMPARE(FindPivotCells(document, chart, 2, 4, 100).others, (std::unordered_set<std::uint64_t>{15}));
    QCOMPARE(FindPivotCells(document, chart, 0, 4, 1).others, (std::unordered_set<std::uint64_t>{15}));
    QCOMPARE(FindPivotCells(document, chart, 0, 4, 1).chosen, std::optional<std::uint64_t>(15));
  }

  // On a square of prices the price stands at its number on the map; on a relabelled
  // square the cell showing the price is searched for.
  void onOtherSquaresThePriceIsFoundWhereItStands() {
    SquareDocument& document = this->document();
    const ChartPart& chart = *chartOwned;
    document.SetPriceMap(PriceMapTexts{"10", "0.5"});
    document.Press(GridAction::Prices);
    QCOMPARE(FindPivotCells(document, chart, 0, 4, 100).chosen, std::optional<std::uint64_t>(11));  // 10 + 0.5 x 10
    document.SetPriceMap(std::nullopt);
    document.SetText(velmora::Field::CentreNumber, "10");
    document.Press(GridAction::Centre);
    const std::optional<std::uint64_t> chosen = FindPivotCells(document, chart, 0, 4, 100).chosen;
    QVERIFY(chosen);
    const std::optional<GridCell> cell = document.CellOfSpiralNumber(*chosen);
    QCOMPARE(document.Cells().CellText(cell->col, cell->row), std::string_view("15"));
    // A price before the square's first cell has none.
    document.SetPriceMap(PriceMapTexts{"100", "1"});
    document.Press(GridAction::Prices);
    QCOMPARE(FindPivotCells(document, chart, 0, 4, 100).chosen, std::nullopt);
  }

  // The chosen pivot draws 17 levels 45 degrees apart and the time counts after its day.
  void theChosenPivotDrawsItsLevelsAndTimeLines() {
    const ChartPart& chart = *chartOwned;
    const ChartDrawings lines = PivotLines(*chart.History(), *chart.Chosen(), std::nullopt,
                                           velmora::TradingCalendar(velmora::TradingCalendarKind::EveryDay),
                                           velmora::ReadOrb("0"));
    std::vector<const LevelDrawing*> levels;
    std::vector<const TimeLineDrawing*> days;
    for (const auto& line : lines) {
      if (const auto* level = dynamic_cast<const LevelDrawing*>(line.get())) levels.push_back(level);
      if (const auto* day = dynamic_cast<const TimeLineDrawing*>(line.get())) days.push_back(day);
    }
    QCOMPARE(levels.size(), std::size_t{17});
    const auto level = [&](const char* label) {
      return (*std::ranges::find_if(levels, [&](const LevelDrawing* l) { return l->Label() == label; }))->Price();
    };
    QCOMPARE(level("0°"), 15.0);
    QVERIFY(std::abs(level("+180°") - std::pow(std::sqrt(15.0) + 1, 2)) < 1e-9);
    QVERIFY(std::abs(level("-45°") - std::pow(std::sqrt(15.0) - 0.25, 2)) < 1e-9);
    const auto ninety = std::ranges::find_if(days, [](const TimeLineDrawing* d) { return d->Label() == "90 days"; });
    QVERIFY(ninety != days.end());
    QCOMPARE((*ninety)->Day(), std::chrono::sys_days{std::chrono::year{2024} / 4 / 3});
  }

  // The squaring time lines ("count: aspect°") take the orb: the default 5 degrees gives the
  // exact matches (orb 0) and more, each dated its count of days after the pivot.
  void theSquaringLinesTakeTheOrb() {
    const ChartPart& chart = *chartOwned;
    const auto squaring = [&](const char* orb) {
      std::map<int, std::chrono::sys_days> counts;
      for (const auto& line : PivotLines(*chart.History(), *chart.Chosen(), std::nullopt,
                                         velmora::TradingCalendar(velmora::TradingCalendarKind::EveryDay),
                                         velmora::ReadOrb(orb))) {
        const auto* day = dynamic_cast<const TimeLineDrawing*>(line.get());
        if (day && day->Label().contains(": ")) counts[day->Label().section(':', 0, 0).toInt()] = day->Day();
      }
      return counts;
    };
    const auto exact = squaring("0"), wide = squaring("5");
    QVERIFY2(wide.size() > exact.size(), qPrintable(QString("%1 %2").arg(wide.size()).arg(exact.size())));
    for (const auto& [count, day] : exact) QCOMPARE(wide.at(count), day);
    const std::chrono::sys_days pivot = chart.History()->bars[static_cast<std::size_t>(chart.Chosen()->bar)].Day();
    for (const auto& [count, day] : wide) QCOMPARE(day, pivot + std::chrono::days{count});
  }
};

QTEST_GUILESS_MAIN(TestPivotCells)
#include "tst_pivot_cells.moc"
