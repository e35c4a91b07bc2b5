// A chart's price file that grows or changes: a workspace reopened on a file appended to
// keeps its pivot and tools and takes the new bars; File > Reload price history takes only
// the new bars, as one step; a file changed before its end is taken only when asked, its
// pivot put back on the bar of its date and the tools that lost their day listed.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "chart/chart_part.h"
#include "chart/fan_drawing.h"
#include "chart/price_line_drawing.h"
#include "chart/price_squaring_drawing.h"
#include "chart/sky_marks_drawing.h"
#include "chart/time_line_drawing.h"
#include "engine/planet_lines.h"
#include "engine/price_time_squaring.h"
#include "document/square_document.h"
#include "document/workspace.h"
#include "engine/sha256.h"

namespace {

const QByteArray kBars =
    "Date,Open,High,Low,Close\n"
    "2024-01-02,10,12,9,11\n2024-01-03,11,13,8,12\n2024-01-04,12,15,11,14\n"
    "2024-01-05,14,14,10,11\n2024-01-08,11,12,9,10\n";
const QByteArray kNewBar = "2024-01-09,10,16,10,15\n";

using Outcome = PriceHistories::Reload::Outcome;

}  // namespace

class TestGrowingFile : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;
  QString path;

  void Write(const QByteArray& text, QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate) {
    QFile file(path);
    QVERIFY(file.open(mode));
    QCOMPARE(file.write(text), text.size());
  }
  // The chart of the file with the high of 4 January chosen and a fan from the low of the 2nd.
  void Chart(ChartPart& part) {
    part.ImportHistory(path, velmora::SlashedDates::Unknown);
    part.SetPivotRule("bars:1,1");
    part.ChoosePivot(ChosenPivot{2, true});
    part.AddDrawing(std::make_shared<FanDrawing>(velmora::ReadFan("fan:2024.0102,low"), QString()));
  }

 private slots:
  void init() {
    path = dir.filePath("bars.csv");
    Write(kBars);
  }

  void aWorkspaceOnAFileAppendedToTakesTheNewBars() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    Chart(part);
    const QString workspace = dir.filePath("grown.velmora");
    document.Save(workspace, {});
    Write(kNewBar, QIODevice::Append);
    SquareDocument reopened;
    ChartPart chart(reopened);
    reopened.Activate();
    reopened.Open(workspace);
    QCOMPARE(chart.OpenedNote(), QString());
    QCOMPARE(chart.History()->bars.size(), std::size_t{6});
    QCOMPARE(chart.Chosen(), std::optional(ChosenPivot{2, true}));
    QCOMPARE(chart.Drawings().size(), std::size_t{1});
    // The pivots are found again: the high of the 4th and the low of the 8th, now a pivot.
    QCOMPARE(chart.Pivots().size(), part.Pivots().size() + 1);
    // The chart now keeps the file as it is: its size and checksum.
    QCOMPARE(chart.Texts().dataSize, kBars.size() + kNewBar.size());
    QCOMPARE(chart.Texts().dataChecksum, QString::fromStdString(velmora::Sha256Hex((kBars + kNewBar).toStdString())));
  }

  void aReloadTakesTheNewBarsAsOneStep() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    Chart(part);
    QCOMPARE(part.ReloadHistory().outcome, Outcome::Unchanged);
    const int steps = document.UndoStack()->count();
    const std::weak_ptr<const velmora::PriceHistory> before = part.History();
    Write(kNewBar, QIODevice::Append);
    QCOMPARE(part.ReloadHistory().outcome, Outcome::Grown);
    // The bars before are kept as the first of the new ones, not as a copy of their own.
    QVERIFY(before.expired());
    QCOMPARE(part.History()->bars.size(), std::size_t{6});
    QCOMPARE(part.Chosen(), std::optional(ChosenPivot{2, true}));
    QCOMPARE(document.UndoStack()->count(), steps + 1);
    QCOMPARE(document.UndoStack()->undoText(), QString("Reload bars.csv"));
    QCOMPARE(part.ReloadHistory().outcome, Outcome::Unchanged);
    document.UndoStack()->undo();
    QCOMPARE(part.History()->bars.size(), std::size_t{5});
    document.UndoStack()->redo();
    QCOMPARE(part.History()->bars.size(), std::size_t{6});
    // A row that does not read is refused with its line, and nothing changes.
    Write("2024-01-10,1,x,1,1\n", QIODevice::Append);
    try {
      part.ReloadHistory();
      QFAIL("a row that does not read was taken");
    } catch (const velmora::Error& error) {
      QCOMPARE(QString(error.what()), path + ":8: 'x' is not a price");
    }
    QCOMPARE(part.History()->bars.size(), std::size_t{6});
  }

  // A price line's alert fires once for each bar a reload brings that reaches it, and is
  // kept in the workspace with the bars it fired on.
  void anAlertFiresOnceABarThatReachesItsLine() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(path, velmora::SlashedDates::Unknown);
    part.AddDrawing(std::make_shared<PriceLineDrawing>(*part.History(), 16));  // above every bar
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.SetAlert(1, true));         // no such line
    part.SetAlert(0, true);
    QCOMPARE(document.UndoStack()->undoText(), QString("Alert on Price line 16"));
    Write("2024-01-09,10,12,10,11\n", QIODevice::Append);  // short of it
    QCOMPARE(part.ReloadHistory().outcome, Outcome::Grown);
    QCOMPARE(part.AlertsFired(), QStringList());
    Write("2024-01-10,11,17,11,15\n", QIODevice::Append);
    part.ReloadHistory();
    QCOMPARE(part.AlertsFired(), QStringList{"16 reached by the bar of 2024.0110"});
    QCOMPARE(part.ReloadHistory().outcome, Outcome::Unchanged);
    QCOMPARE(part.AlertsFired(), QStringList());
    // The workspace keeps the bar fired on: opened again, the same bar does not fire.
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(part.SaveToFile(), kWorkspaceVersion);
    QVERIFY(loaded.HasAlert(0));
    QCOMPARE(loaded.FiredOn(0), QStringList{"2024.0110"});
    Write("2024-01-11,15,16,14,14\n", QIODevice::Append);
    part.ReloadHistory();
    QCOMPARE(part.AlertsFired(), QStringList{"16 reached by the bar of 2024.0111"});
  }

  // A tool's alert fires on the lines a new bar reaches, named with their prices: from the
  // low 9 at 1 a bar, the 1x1 stands at 14 on the sixth bar, the 1x2 at 12 and the 2x1 at 19.
  void aToolsAlertFiresOnTheLinesANewBarReaches() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    Chart(part);
    part.SetPriceUnit(velmora::ReadPriceUnit(*part.History(), "1"));
    part.SetAlert(0, true);
    QCOMPARE(document.UndoStack()->undoText(), QString("Alert on fan:2024.0102,low"));
    Write("2024-01-09,14,15,13,14\n", QIODevice::Append);
    part.ReloadHistory();
    QCOMPARE(part.AlertsFired(), QStringList{"fan:2024.0102,low 1x1 14 reached by the bar of 2024.0109"});
    QCOMPARE(part.FiredOn(0), QStringList{"2024.0109"});
    // Kept in the workspace, and undone with the reload that fired it.
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(part.SaveToFile(), kWorkspaceVersion);
    QCOMPARE(loaded.FiredOn(0), QStringList{"2024.0109"});
    document.UndoStack()->undo();
    QCOMPARE(part.FiredOn(0), QStringList());
    QVERIFY(part.HasAlert(0));
  }

  // The clock passes a tool's time lines and a time line at their moments, each once: the
  // squaring of the low 9 at 1 a bar puts its "1" nine bars on, on Monday 15 January.
  void theClockFiresTheAlertsOfTimeLinesOnce() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(path, velmora::SlashedDates::Unknown);
    part.SetPriceUnit(velmora::ReadPriceUnit(*part.History(), "1"));
    part.AddDrawing(std::make_shared<PriceSquaringDrawing>(velmora::ReadPriceSquaring("squaring:2024.0102,low"), QString()));
    part.AddDrawing(std::make_shared<TimeLineDrawing>(std::chrono::sys_days{std::chrono::year{2024} / 1 / 15}, "90 days"));
    part.SetAlert(0, true);
    part.SetAlert(1, true);
    const double monday = velmora::DayJulianDay(std::chrono::sys_days{std::chrono::year{2024} / 1 / 15});
    part.PassClock(monday - 1, monday - 1);  // the watch starts
    part.PassClock(monday, monday);
    QCOMPARE(part.AlertsFired(), (QStringList{"2024.0115 reached: squaring:2024.0102,low 1", "2024.0115 reached: 90 days"}));
    part.PassClock(monday + 0.5, monday + 0.5);
    QCOMPARE(part.AlertsFired(), QStringList());  // each moment passed once
    // A clock turned back passes nothing again.
    part.PassClock(monday - 2, monday - 2);
    part.PassClock(monday + 0.6, monday + 0.6);
    QCOMPARE(part.AlertsFired(), QStringList());
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.SetAlert(2, true));
  }

  // The sky's events are passed on UT: the Sun enters Aries on 20 March 2024 at 03:06 UT.
  void theClockFiresTheAlertsOfTheSkysEvents() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(path, velmora::SlashedDates::Unknown);
    part.AddDrawing(SkyMarksDrawing::Load({{"kind", "events"}, {"text", "events:Sun"}}));
    part.SetAlert(0, true);
    const double day = velmora::DayJulianDay(std::chrono::sys_days{std::chrono::year{2024} / 3 / 20});
    part.PassClock(day + 1, day);  // a clock of the bars a day ahead of UT is not the one read
    part.PassClock(day + 1, day + 3.0 / 24);
    QCOMPARE(part.AlertsFired(), QStringList());
    part.PassClock(day + 1, day + 4.0 / 24);
    QCOMPARE(part.AlertsFired(), QStringList{QString::fromUtf8("2024.0320 03:06 UT reached: events:Sun ☉ → ♈")});
  }

  // The first bar taken out: every bar moves, and the pivot goes with its date.
  void aFileChangedBeforeItsEndIsTakenOnlyWhenAsked() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    Chart(part);
    const QJsonValue before = part.Save();
    Write(QByteArray(kBars).remove(25, 22) + kNewBar);
    const PriceHistories::Reload reload = part.ReloadHistory();
    QCOMPARE(reload.outcome, Outcome::Changed);
    QCOMPARE(reload.difference, QString("its line 2 (the bar of 2024.0103) is not the one read"));
    QCOMPARE(part.Save(), before);
    const QStringList lost = part.TakeChanged(reload.read);
    QCOMPARE(lost, QStringList{"fan:2024.0102,low"});
    QCOMPARE(part.History()->bars.size(), std::size_t{5});
    QCOMPARE(part.Chosen(), std::optional(ChosenPivot{1, true}));
    QCOMPARE(part.Texts().chosenPivotWhen, QString("2024.0104"));
    QCOMPARE(document.UndoStack()->undoText(), QString("Take bars.csv as it is now"));
    document.UndoStack()->undo();
    QCOMPARE(part.Save(), before);
  }

  // Opened on a changed file, the chart is empty; taken after, the pivot finds its date again.
  void aWorkspaceOnAChangedFileTakesItWhenAsked() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    Chart(part);
    const QString workspace = dir.filePath("changed.velmora");
    document.Save(workspace, {});
    Write(QByteArray(kBars).remove(25, 22));
    SquareDocument reopened;
    ChartPart chart(reopened);
    reopened.Activate();
    reopened.Open(workspace);
    QVERIFY(!chart.History());
    QVERIFY2(chart.OpenedNote().contains("has changed since the workspace was saved, before its last bar"),
             qPrintable(chart.OpenedNote()));
    const PriceHistories::Reload reload = chart.ReloadHistory();
    QCOMPARE(reload.outcome, Outcome::Changed);
    QCOMPARE(reload.difference, QString("its first %1 bytes are not the ones read").arg(kBars.size()));
    QCOMPARE(chart.TakeChanged(reload.read), QStringList{"fan:2024.0102,low"});
    QCOMPARE(chart.Chosen(), std::optional(ChosenPivot{1, true}));
  }
};

QTEST_GUILESS_MAIN(TestGrowingFile)
#include "tst_growing_file.moc"
