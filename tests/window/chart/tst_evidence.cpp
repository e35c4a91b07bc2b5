// Tools > Evidence on the chart's market: a run on a thread of its own giving the table the
// command line prints and the rose and histogram, progress while it runs, Cancel and
// closing the window ending it at once, refusals as one box, the best unit taken as the
// chart's as one step, and the pictures saved.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>

#include "engine/price_file.h"
#include "evidence/evidence_window.h"
#include "window_fixture.h"

class TestEvidence : public WindowFixture {
  Q_OBJECT

  QTemporaryDir dir;

  // A market whose every pivot stands a multiple of 90 degrees from the others on the
  // square (lows at 900.00 and 930.25, highs at 961.00 and 992.25), legs long.
  static QByteArray SquareMarket(int legs) {
    const int turns[] = {90000, 96100, 93025, 99225};
    QByteArray text = "Date,Open,High,Low,Close\n";
    std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
    for (int leg = 0; leg < legs; ++leg) {
      const int from = turns[leg % 4], to = turns[(leg + 1) % 4], length = 8 + leg % 5;
      for (int i = 0; i < length; ++i, day += std::chrono::days{1}) {
        const int cents = from + (to - from) * i / length;
        const std::chrono::year_month_day date{day};
        const QString price = QString("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
        text += QString("%1-%2-%3,%4,%4,%4,%4\n")
                    .arg(static_cast<int>(date.year()))
                    .arg(static_cast<unsigned>(date.month()), 2, 10, QChar('0'))
                    .arg(static_cast<unsigned>(date.day()), 2, 10, QChar('0'))
                    .arg(price)
                    .toUtf8();
      }
    }
    return text;
  }
  QString Import(int legs) {
    const QString path = WriteTestFile(dir, "square.csv", SquareMarket(legs));
    form->Module<ChartModule>().ImportHistory(path, velmora::SlashedDates::Unknown);
    form->Module<ChartModule>().Panel()->RuleField()->setText("bars:3,3");
    QTest::keyClick(form->Module<ChartModule>().Panel()->RuleField(), Qt::Key_Return);
    return path;
  }
  // Tools > Evidence with the price and counts relations only, and so many surrogates.
  EvidenceWindow* Open(const QString& surrogates) {
    form->Action(Command::Evidence)->trigger();
    EvidenceWindow* window = form->findChild<EvidenceWindow*>();
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
      if (box->objectName() == "planets" || box->objectName() == "squaring") box->setChecked(false);
    window->findChild<QLineEdit*>("surrogates")->setText(surrogates);
    return window;
  }
  static void Click(EvidenceWindow* window, const QString& button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
  }
  static bool RunAndWait(EvidenceWindow* window) {
    QSignalSpy finished(window, &EvidenceWindow::Finished);
    Click(window, "run");
    return finished.wait(30000);
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
  void cleanup() { QCOMPARE(TakeReports(), QStringList()); }

  // The table is the command line's; every pair stands on the square, p is 1/201; the
  // rose holds every pair at 0, 90, 180 or 270 degrees.
  void aMarketBuiltOnTheSquareStandsOut() {
    const QString path = Import(40);
    EvidenceWindow* window = Open("200");
    QVERIFY(RunAndWait(window));
    QVERIFY(!window->Running());
    velmora::EvidenceRequest request;
    request.settings.rule = velmora::ReadPivotRule("bars:3,3");
    request.settings.relations = {velmora::Relation::Price, velmora::Relation::Counts};
    request.surrogates = 200;
    const velmora::PriceHistory history = velmora::ReadPriceHistory(path.toStdString());
    QCOMPARE(window->TableText(),
             QString::fromStdString(velmora::EvidenceTableText(velmora::RunEvidence(history, request))));
    QTableWidget* table = window->Table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QString("price"));
    QCOMPARE(table->item(0, 3)->text(), QString("1.0000"));
    QCOMPARE(table->item(0, 8)->text(), QString("0.0050"));
    const velmora::EvidenceResult& result = *window->Result();
    QCOMPARE(result.rose[0] + result.rose[9] + result.rose[18] + result.rose[27], result.relations[0].observed.pairs);
    // The pictures: the rose's bins drawn (not a blank page), saved as a PNG.
    const QString png = dir.filePath("evidence.png");
    window->SavePicture(png);
    const QImage saved(png);
    QCOMPARE(saved.size(), QSize(1400, 600));
    int coloured = 0;
    for (int y = 0; y < saved.height(); y += 4)
      for (int x = 0; x < saved.width() / 2; x += 4) coloured += saved.pixelColor(x, y) == QColor(200, 60, 40);
    QVERIFY(coloured > 50);  // the bins past their band stand out
  }

  // A long run moves its progress bar while the window answers, and Cancel ends it at
  // once with the table as it was; closing the window ends a run too.
  void cancelEndsALongRunAtOnce() {
    Import(400);
    EvidenceWindow* window = Open("100000");
    Click(window, "run");
    QVERIFY(window->Running());
    QTRY_VERIFY_WITH_TIMEOUT(window->Progress()->value() > 0, 10000);
    QElapsedTimer timer;
    timer.start();
    Click(window, "cancel");
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!window->Running());
    QCOMPARE(window->Table()->rowCount(), 0);
    Click(window, "run");
    QVERIFY(window->Running());
    timer.restart();
    window->close();
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!window->Running());
    QTest::qWait(200);
    QVERIFY(!window->Result());
  }

  // A hundred years of the sky's events take seconds of work: Cancel ends that search too.
  void cancelEndsTheSkysSearchAtOnce() {
    Import(3650);
    EvidenceWindow* window = Open("100");
    window->findChild<QCheckBox*>("planets")->setChecked(true);
    Click(window, "run");
    QVERIFY(window->Running());
    QTest::qWait(50);
    QElapsedTimer timer;
    timer.start();
    Click(window, "cancel");
    QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!window->Running());
  }

  // A field that does not read, or a relation that lacks what it needs, is one box and
  // nothing runs.
  void refusalsAreOneBox() {
    Import(40);
    EvidenceWindow* window = Open("0");
    Click(window, "run");
    QCOMPARE(TakeReports(), QStringList{"'0' is not a number of surrogates: it runs from 1 to 100000."});
    QVERIFY(!window->Running());
    window->findChild<QLineEdit*>("surrogates")->setText("10");
    window->findChild<QCheckBox*>("angles")->setChecked(true);
    Click(window, "run");
    QCOMPARE(TakeReports(),
             QStringList{"The angles relation needs the chart's price unit: type one in the chart's panel."});
    QVERIFY(!window->Running());
  }

  // The unit the data supports best becomes the chart's price unit as one step.
  void theBestUnitBecomesTheChartsUnit() {
    Import(40);
    EvidenceWindow* window = Open("50");
    window->findChild<QLineEdit*>("units")->setText("0.5,1,2.5");
    QVERIFY(RunAndWait(window));
    const velmora::EvidenceResult& result = *window->Result();
    QVERIFY(result.bestUnit);
    QCOMPARE(window->Table()->rowCount(), 2 + 3 + 1);
    const QString best = window->Table()->item(5, 0)->text();
    QVERIFY2(best.startsWith("best:"), qPrintable(best));
    Click(window, "useUnit");
    const ChartPart& part = form->Module<ChartModule>().Part();
    QVERIFY(part.PriceUnit());
    QCOMPARE(QString::fromStdString(velmora::PriceUnitText(*part.History(), *part.PriceUnit())), best.mid(5));
    form->Action(Command::Undo)->trigger();
    QVERIFY(!part.PriceUnit());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestEvidence)
#include "tst_evidence.moc"
