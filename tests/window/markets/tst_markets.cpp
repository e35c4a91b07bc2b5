// The list of markets: each entry a price file with its own chart and price map, one
// shown; adding, showing, renaming and removing each one step of Undo; the list kept in
// the workspace, an entry whose file is gone marked while the others open.

#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "chart/level_drawing.h"
#include "markets/markets_module.h"
#include "window_fixture.h"

class TestMarkets : public WindowFixture {
  Q_OBJECT

  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& text) { return WriteTestFile(dir, name, text); }
  MarketsModule& Markets() const { return form->Module<MarketsModule>(); }
  ChartPart& Chart() const { return form->Module<ChartModule>().Part(); }
  // The index's five bars (its high 4100 on the 3rd) and the currency's (its high 1.0990).
  QString Index() {
    return WriteFile("index.csv",
                     "Date,Open,High,Low,Close\n2024-01-02,4000,4050,3990,4040\n2024-01-03,4040,4100,4030,4090\n"
                     "2024-01-04,4090,4095,4010,4020\n2024-01-05,4020,4060,4000,4050\n2024-01-08,4050,4070,4030,4060\n");
  }
  QString Currency() {
    return WriteFile("eurusd.csv",
                     "Date,Open,High,Low,Close\n2024-01-02,1.0950,1.0960,1.0890,1.0893\n"
                     "2024-01-03,1.0893,1.0990,1.0880,1.0950\n2024-01-04,1.0950,1.0960,1.0850,1.0893\n"
                     "2024-01-05,1.0893,1.0940,1.0870,1.0900\n2024-01-08,1.0900,1.0930,1.0880,1.0910\n");
  }
  // The chosen pivot's level at +90 degrees, as the chart draws it (-1 for none).
  double LevelAt90() const {
    for (const auto& line : form->Module<ChartModule>().View()->Content().derived)
      if (line->Label() == QString::fromUtf8("+90°")) return dynamic_cast<const LevelDrawing&>(*line).Price();
    return -1;
  }
  // The index with its map and its high chosen, then the currency added with its own.
  void TwoMarkets() {
    form->Module<ChartModule>().ImportHistory(Index(), velmora::SlashedDates::Unknown);
    form->Document().SetPriceMap(PriceMapTexts{"4000", "1"});
    Chart().SetPivotRule("bars:1,1");
    Chart().ChoosePivot(ChosenPivot{1, true});
    Markets().AddMarket(Currency());
    form->Document().SetPriceMap(PriceMapTexts{"1.0000", "0.0001"});
    Chart().SetPivotRule("bars:1,1");
    Chart().ChoosePivot(ChosenPivot{1, true});
    QCOMPARE(TakeReports(), QStringList());
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
  void cleanup() { QCOMPARE(TakeReports(), QStringList()); }

  // Each entry shows its own chart, pivot and levels, and puts its own map on the square.
  void eachMarketKeepsItsChartAndItsMap() {
    TwoMarkets();
    MarketsPart& markets = Markets().Part();
    QCOMPARE(markets.Entries().size(), std::size_t{2});
    QCOMPARE(markets.Entries()[0].name, QString("index"));
    QCOMPARE(markets.Entries()[1].name, QString("eurusd"));
    QCOMPARE(markets.Shown(), std::optional<std::size_t>(1));
    QVERIFY(Markets().Dock()->isVisible());
    // 1.0990 is 10990 increments: +90 degrees is (sqrt 10990 + 0.5)^2 / 10^4.
    QVERIFY(std::abs(LevelAt90() - std::pow(std::sqrt(10990.0) + 0.5, 2) / 1e4) < 1e-9);
    Markets().List()->setCurrentRow(0);
    QCOMPARE(markets.Shown(), std::optional<std::size_t>(0));
    QVERIFY(Chart().Texts().dataPath.endsWith("index.csv"));
    QCOMPARE(form->Document().PriceMapSet()->start, QString("4000"));
    QCOMPARE(Chart().Texts().rule, QString("bars:1,1"));
    QCOMPARE(Chart().Chosen(), std::optional<ChosenPivot>(ChosenPivot{1, true}));
    QVERIFY(std::abs(LevelAt90() - std::pow(std::sqrt(4100.0) + 0.5, 2)) < 1e-9);
    Markets().List()->setCurrentRow(1);
    QVERIFY(Chart().Texts().dataPath.endsWith("eurusd.csv"));
    QCOMPARE(form->Document().PriceMapSet()->increment, QString("0.0001"));
  }

  // Adding, showing, renaming and removing are each one step.
  void everyChangeOfTheListIsOneStep() {
    TwoMarkets();
    MarketsPart& markets = Markets().Part();
    QUndoStack& undo = *form->Document().UndoStack();
    const int before = undo.index();
    Markets().ShowMarket(0);
    QCOMPARE(undo.index(), before + 1);
    QCOMPARE(undo.text(undo.index() - 1), QString("Show market index"));
    markets.Rename(0, "S&P 500");
    markets.Remove(1);
    QCOMPARE(markets.Entries().size(), std::size_t{1});
    QCOMPARE(undo.index(), before + 3);
    undo.undo();  // the currency is back, and index still shown
    QCOMPARE(markets.Entries().size(), std::size_t{2});
    QCOMPARE(markets.Entries()[0].name, QString("S&P 500"));
    undo.undo();
    undo.undo();  // the currency shown again, with its map
    QCOMPARE(markets.Shown(), std::optional<std::size_t>(1));
    QVERIFY(Chart().Texts().dataPath.endsWith("eurusd.csv"));
    QCOMPARE(form->Document().PriceMapSet()->start, QString("1.0000"));
    // Removing the market shown shows its neighbour, with its map.
    markets.Remove(1);
    QCOMPARE(markets.Shown(), std::optional<std::size_t>(0));
    QVERIFY(Chart().Texts().dataPath.endsWith("index.csv"));
    QCOMPARE(form->Document().PriceMapSet()->start, QString("4000"));
    // A file that does not read adds nothing and makes no step.
    const int now = undo.index();
    RunHandler([&] { Markets().AddMarket(WriteFile("bad.csv", "Date,Open,High,Low,Close\n2024-01-02,1,x,1,1\n")); });
    QCOMPARE(TakeReports().size(), 1);
    QCOMPARE(undo.index(), now);
    QCOMPARE(markets.Entries().size(), std::size_t{1});
    QVERIFY(Chart().Texts().dataPath.endsWith("index.csv"));
  }

  // An Undo (or a Redo) that shows a market again shows it scrolled and zoomed as a step
  // last left it: the view itself is no step, and is not undone.
  void anUndoShowsAMarketInTheViewItWasLeftIn() {
    TwoMarkets();
    PriceChartView* view = form->Module<ChartModule>().View();
    ChartView currency = view->ViewState();
    currency.barPixels = 40;
    currency.firstBar = 2;
    view->SetViewState(currency);
    Markets().ShowMarket(0);
    const ChartView index = view->ViewState();  // as the currency's adding left it
    QVERIFY(index != currency);
    ChartView moved = index;
    moved.barPixels = 9;
    view->SetViewState(moved);
    form->Document().UndoStack()->undo();  // the currency again
    QCOMPARE(view->ViewState(), currency);
    form->Document().UndoStack()->redo();  // the index again
    QCOMPARE(view->ViewState(), index);
  }

  // The list, every entry and the one shown come back with the workspace; an entry whose
  // file is gone stays, marked, and the others open.
  void theListIsKeptInTheWorkspace() {
    TwoMarkets();
    Markets().Part().Rename(0, "Index");
    const QString path = dir.filePath("markets.velmora");
    form->SaveWorkspace(path);
    QFile::remove(dir.filePath("index.csv"));
    OpenWindowOnNineSquare();
    form->OpenWorkspace(path);
    QCOMPARE(TakeReports(), QStringList());
    MarketsPart& markets = Markets().Part();
    QCOMPARE(markets.Entries().size(), std::size_t{2});
    QCOMPARE(markets.Shown(), std::optional<std::size_t>(1));
    QVERIFY(Chart().History());
    QCOMPARE(form->Document().PriceMapSet()->start, QString("1.0000"));
    QCOMPARE(Markets().List()->item(0)->text(), QString("Index (file missing)"));
    QCOMPARE(Markets().List()->item(1)->text(), QString("eurusd"));
    // Shown, the missing market says why it is empty; the currency is still there.
    Markets().ShowMarket(0);
    QVERIFY(!Chart().History());
    QCOMPARE(form->Document().PriceMapSet()->start, QString("4000"));
    Markets().ShowMarket(1);
    QVERIFY(Chart().History());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestMarkets)
#include "tst_markets.moc"
