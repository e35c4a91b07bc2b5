// The chart's part of the workspace without a window: what it saves loads back the same
// (its drawings included), a workspace from before the chart has none, a damaged entry is
// refused with its reason and changes nothing, the view is kept by the file and not by
// undo, and every change is one undo step that brings the history and pivots back.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <sys/stat.h>

#include "chart/chart_part.h"
#include "chart/level_drawing.h"
#include "chart/time_line_drawing.h"
#include "document/square_document.h"
#include "wheel/wheel_part.h"
#include "engine/error.h"

namespace {

// Five daily bars, numbered 0 to 4, that the tests' expected values rest on. Their highs are 12,
// 13, 15, 14 and 12, so bar 2 has the top high, with a lower one on both sides. The dates have no
// slashes, so the imports can pass SlashedDates::Unknown. Changing a row here changes expected
// counts, prices and undo texts further down.
const char* const kBars =
    "Date,Open,High,Low,Close\n"
    "2024-01-02,10,12,9,11\n2024-01-03,11,13,8,12\n2024-01-04,12,15,11,14\n"
    "2024-01-05,14,14,10,11\n2024-01-08,11,12,9,10\n";

// One way to spoil a chart entry that was good before. The function edits the saved JSON in place,
// and reason is the whole text of the error that Load must then throw.
struct DamageCase {
  const char* name;
  std::function<void(QJsonObject&)> damage;
  const char* reason;
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay good. The data function and the test both read it, which is why a plain index is enough
// to name a case.
const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"a rule that does not read", [](QJsonObject& c) { c["rule"] = "zag:2"; },
       "the chart's pivot rule does not read: 'zag:2' is not a pivot rule: bars:L,R, zigzag:P%, zigzag:X or swing:N"},
      {"dates in no order", [](QJsonObject& c) { c["slashedDates"] = "ymd"; },
       "the chart's order of slashed dates is not mdy or dmy"},
      {"a pivot before the first bar", [](QJsonObject& c) { c["chosenPivot"] = QJsonObject{{"bar", -1}, {"high", true}}; },
       "the chart's pivot is not a whole number from 0 to 2147483647"},
      {"bars of no width",
       [](QJsonObject& c) { c["view"] = QJsonObject{{"firstBar", 0}, {"barPixels", 0}, {"candles", false}}; },
       "the chart's barPixels is not 1e-06 to 1000"},
      {"a drawing of no kind", [](QJsonObject& c) { c["drawings"] = QJsonArray{QJsonObject{{"price", 1}}}; },
       "a drawing of the chart has no kind"},
      {"a drawing of a kind that is not one",
       [](QJsonObject& c) { c["drawings"] = QJsonArray{QJsonObject{{"kind", "spiral"}}}; },
       "\"spiral\" is not a kind of drawing of the chart"},
      {"a level without its price",
       [](QJsonObject& c) { c["drawings"] = QJsonArray{QJsonObject{{"kind", "level"}, {"label", "+45°"}}}; },
       "the entry \"price\" of a level is missing or of the wrong type"},
      {"a time line on a day that never was",
       [](QJsonObject& c) {
         // 2023 is not a leap year, so 29 February has the right form but is no date: the calendar
         // check has to refuse it, not the pattern.
         c["drawings"] = QJsonArray{QJsonObject{{"kind", "timeLine"}, {"day", "2023.0229"}, {"label", "x"}}};
       },
       "a time line's day does not read: '2023.0229' is not a valid date"},
      {"a period that is not one", [](QJsonObject& c) { c["period"] = "2h"; },
       "the chart's period does not read: '2h' is not a period: 5m, 15m, 60m, day, week or month"},
      {"a price line between two grains",
       [](QJsonObject& c) {
         // The grain count must be whole; 1.5 is a valid JSON number well inside the range, so
         // only its fraction can be the cause of the refusal.
         c["drawings"] = QJsonArray{QJsonObject{{"kind", "priceLine"}, {"grains", 1.5}, {"grainsPerPoint", 1}, {"price", "1.5"}}};
       },
       "a price line's grains is not a whole number from -9007199254740992 to 9007199254740992"},
  };
  return cases;
}

}  // namespace

// The test functions build their own documents and parts and share only the directory and the bar
// file, so none depends on what another one did. A part is declared after its document, so it is
// destroyed before it.
class TestChartPart : public QObject {
  Q_OBJECT

 private:
  // The directory and what the tests write into it are removed when this object is destroyed.
  QTemporaryDir dir;
  QString bars;

 private slots:
  // Qt Test runs this once before the tests; if a check fails here, they are not run.
  void initTestCase() {
    bars = dir.filePath("bars.csv");
    QFile file(bars);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when the function returns, which flushes the text before a test imports it.
    file.write(kBars);
  }

  void whatItSavesLoadsBackTheSame() {
    SquareDocument document;
    ChartPart part(document);
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    part.SetPivotRule("bars:1,1");
    // Bar 2 is 4 January, with a high of 15 above its neighbours' 13 and 14, so it is also a high
    // pivot under bars:1,1.
    part.ChoosePivot(ChosenPivot{2, true});
    part.AddDrawing(std::make_shared<LevelDrawing>(13.5, "a level"));
    part.AddDrawing(std::make_shared<TimeLineDrawing>(std::chrono::sys_days{std::chrono::year{2024} / 2 / 1}, "a day"));
    // A second document and part start empty, so what the comparisons find there can only have
    // come through the saved entry.
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(part.SaveToFile(), kWorkspaceVersion);
    // Save gives the state without the view, so this compares the data, rule, pivot and drawings.
    // The checks below cover what is worked out again from them: the bars and the pivots.
    QCOMPARE(loaded.Save(), part.Save());
    QCOMPARE(loaded.Texts(), part.Texts());
    QVERIFY(loaded.History());
    QCOMPARE(loaded.Pivots().size(), part.Pivots().size());
    QCOMPARE(loaded.Drawings().size(), std::size_t{2});
    QCOMPARE(loaded.Drawings()[1]->Label(), QString("a day"));
    QCOMPARE(loaded.OpenedNote(), QString());
  }

  // The file keeps the view as the chart shows it; undo's states have none, and loading
  // one leaves the view where it is.
  void theViewIsTheFilesAndNotUndos() {
    SquareDocument document;
    ChartPart part(document);
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    const ChartView shown{2.5, 9, true};
    // The part holds no view of its own here: it asks this function for one when it saves to a
    // file.
    part.SetViewSource([&] { return shown; });
    QVERIFY(!part.Save().toObject().contains("view"));
    // The spy counts across both loads: still 0 after the state that has no view, then 1 after the
    // file's entry. The view is the signal's first argument.
    QSignalSpy viewLoaded(&part, &ChartPart::ViewLoaded);
    part.Load(part.Save(), kWorkspaceVersion);
    QCOMPARE(viewLoaded.count(), 0);
    part.Load(part.SaveToFile(), kWorkspaceVersion);
    QCOMPARE(viewLoaded.count(), 1);
    QCOMPARE(viewLoaded.front().front().value<ChartView>(), shown);
  }

  // A chart that names a device, a pipe or a link round in a loop is not read (nor is its
  // checksum): the rest of the workspace opens, and the note says what the chart names.
  void aChartOfADeviceAPipeOrALoopIsNotRead() {
    const QString pipe = dir.filePath("pipe.csv");
    // Opening a pipe for reading waits until something writes to it, and nothing does here. A part
    // that tried to read it would hang the test instead of failing it.
    QCOMPARE(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString loop = dir.filePath("loop.csv");
    // Each link names the other: loop.csv leads to round.csv, which leads back to loop.csv. The
    // first one is made while its target does not exist yet, which a symbolic link allows.
    QVERIFY(QFile::link(dir.filePath("round.csv"), loop) && QFile::link(loop, dir.filePath("round.csv")));
    {
      SquareDocument document;
      ChartPart part(document);
      // The entry is written by hand because no import could produce it. It has no drawings,
      // period or view, and it must load without a throw: an unusable path ends in a note, not in
      // an error.
      part.Load(QJsonObject{{"dataPath", loop}, {"dataSize", 0}, {"dataChecksum", ""}, {"slashedDates", ""},
                            {"rule", "bars:2,2"}, {"chosenPivot", QJsonValue()}},
                kWorkspaceVersion);
      QCOMPARE(part.OpenedNote(), QString("The price history %1 is a link that leads to no file: the chart is empty.").arg(loop));
    }
    // Reading /dev/zero never comes to an end, so a size or checksum taken by reading it through
    // would not finish either.
    for (const QString& path : {QString("/dev/zero"), pipe}) {
      SquareDocument document;
      ChartPart part(document);
      part.Load(QJsonObject{{"dataPath", path}, {"dataSize", 0}, {"dataChecksum", ""}, {"slashedDates", ""},
                            {"rule", "bars:2,2"}, {"chosenPivot", QJsonValue()}},
                kWorkspaceVersion);
      QVERIFY(!part.History());
      QCOMPARE(part.OpenedNote(), QString("The price history %1 is not a file: the chart is empty.").arg(path));
    }
  }

  // A workspace refused for its chart's entry leaves every part as it was: the chart its
  // file, rule and pivot, the wheel its choices.
  void aWorkspaceRefusedForItsChartChangesNoPart() {
    SquareDocument document;
    WheelPart wheel(document);
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    part.ChoosePivot(ChosenPivot{2, true});
    const QString path = dir.filePath("damaged.velmora");
    document.Save(path, {});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damage is done to a file the document itself wrote, so the rest of the workspace is
    // sound and the chart's entry is the only cause of the refusal.
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject chart = root["chart"].toObject();
    chart["drawings"] = QJsonArray{QJsonObject{{"kind", "spiral"}}};
    // toObject returns a copy, so the changed entry has to be put back into the root; the wheel's
    // entry below needs the same.
    root["chart"] = chart;
    QJsonObject choices = root["wheel"].toObject();
    // The wheel's entry is readable but different, so a wheel that took it before the chart was
    // refused would show up in the last comparison.
    choices["rings"] = 7;
    root["wheel"] = choices;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    file.close();
    // Both states are taken after the file was written and before it is opened, as the measure for
    // what the refused opening must leave alone.
    const QJsonValue chartBefore = part.Save(), wheelBefore = wheel.Save();
    QVERIFY_THROWS_EXCEPTION(velmora::Error, document.Open(path));
    QCOMPARE(part.Save(), chartBefore);
    QVERIFY(part.History());
    QCOMPARE(part.Chosen(), std::optional(ChosenPivot{2, true}));
    QCOMPARE(wheel.Save(), wheelBefore);
  }

  // Undefined is what a JSON object gives for a key it does not have. The import comes first so
  // that the load has something to clear, and the empty chart then saves as Undefined again, which
  // adds no key to a workspace.
  void aWorkspaceFromBeforeTheChartHasNone() {
    SquareDocument document;
    ChartPart part(document);
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    part.Load(QJsonValue::Undefined, 3);
    QCOMPARE(part.Texts(), ChartTexts{});
    QVERIFY(!part.History());
    QVERIFY(part.Save().isUndefined());
  }

  // Qt Test pairs this with the test of the same name without _data and runs that once for each
  // row, reporting the case's name.
  void aDamagedEntryIsRefusedAndChangesNothing_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < DamageCases().size(); ++i) QTest::newRow(DamageCases()[i].name) << static_cast<int>(i);
  }
  void aDamagedEntryIsRefusedAndChangesNothing() {
    QFETCH(int, index);
    const DamageCase& test = DamageCases()[static_cast<std::size_t>(index)];
    SquareDocument document;
    ChartPart part(document);
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    const QJsonValue before = part.Save();
    // The start is a good entry with a view-free twin kept in before. toObject copies it, so the
    // damage cannot reach the part itself.
    QJsonObject saved = part.SaveToFile().toObject();
    test.damage(saved);
    // Made after the import, so the import's own signals are not counted and the expected number
    // is 0.
    QSignalSpy changed(&part, &WorkspacePart::Changed);
    try {
      part.Load(saved, kWorkspaceVersion);
      // Reached only if Load did not throw; QFAIL records the failure and leaves the function.
      QFAIL("a damaged chart was loaded");
    } catch (const velmora::Error& error) {
      // The full text is compared, so a reworded message needs the same change in the table.
      QCOMPARE(QString(error.what()), QString(test.reason));
    }
    QCOMPARE(part.Save(), before);
    QVERIFY(part.History());
    QCOMPARE(changed.count(), 0);
  }

  // The chart's bars in a period: one step that the workspace keeps and undo takes back.
  void aPeriodShowsItsBarsAndIsKept() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    // Bar 4 is the last of the five days. In weeks only bars 0 and 1 are left, so this number
    // would point at no bar, and the change of period drops the choice.
    part.ChoosePivot(ChosenPivot{4, true});
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.SetPeriod(velmora::BarPeriod::Minutes5));  // bars of days
    part.SetPeriod(velmora::BarPeriod::Week);
    QCOMPARE(document.UndoStack()->undoText(), QString("Period week"));
    // The week of 1 January (the 2nd to the 5th) and the week of the 8th.
    QCOMPARE(part.History()->bars.size(), std::size_t{2});
    // The first week's high is the largest of its four days: 12, 13, 15 and 14 give 15.
    QCOMPARE(part.History()->bars[0].High(), 15);
    QCOMPARE(part.Chosen(), std::nullopt);
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(part.SaveToFile(), kWorkspaceVersion);
    QCOMPARE(loaded.Period(), velmora::BarPeriod::Week);
    QCOMPARE(loaded.History()->bars.size(), std::size_t{2});
    // A single undo has to restore the daily bars and the pivot that the period dropped, since
    // both went in the same step.
    document.UndoStack()->undo();
    QCOMPARE(part.History()->bars.size(), std::size_t{5});
    QCOMPARE(part.Chosen(), std::optional(ChosenPivot{4, true}));
  }

  // Each change is one step; undo brings the state back with its history and pivots.
  void eachChangeIsOneStepThatUndoBringsBack() {
    SquareDocument document;
    ChartPart part(document);
    document.Activate();
    part.ImportHistory(bars, velmora::SlashedDates::Unknown);
    part.SetPivotRule("bars:1,1");
    part.ChoosePivot(ChosenPivot{2, true});
    part.AddDrawing(std::make_shared<LevelDrawing>(13.5, "Price line 13.5"));
    QCOMPARE(document.UndoStack()->undoText(), QString("Price line 13.5"));
    part.RemoveDrawing(0);
    QCOMPARE(document.UndoStack()->undoText(), QString("Remove Price line 13.5"));
    // The texts run from newest to oldest, the order in which undo meets them. The pivot's text
    // takes its price and day from bar 2, and the import's has the file name without its
    // directory.
    const QStringList steps{"Remove Price line 13.5", "Price line 13.5", "Choose high 15 of 2024.0104", "Pivot rule bars:1,1",
                            "Import bars.csv"};
    QCOMPARE(document.UndoStack()->count(), steps.size());
    for (const QString& step : steps) {
      // The text is read before the undo, while the step is still the one on top.
      QCOMPARE(document.UndoStack()->undoText(), step);
      document.UndoStack()->undo();
    }
    QVERIFY(!part.History());
    QCOMPARE(part.Texts(), ChartTexts{});
    // Four of the five steps are redone: import, rule, pivot and drawing. The removal stays
    // undone, so one drawing is expected.
    for (int i = 0; i < 4; ++i) document.UndoStack()->redo();
    QVERIFY(part.History());
    QCOMPARE(part.Chosen(), std::optional(ChosenPivot{2, true}));
    QCOMPARE(part.Drawings().size(), std::size_t{1});
    // Five bars are numbered 0 to 4, so 5 is the first number past the end.
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.ChoosePivot(ChosenPivot{5, true}));  // no such bar
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.SetPivotRule("zag"));
    QCOMPARE(document.UndoStack()->count(), steps.size());
  }
};

// The guiless main makes a QCoreApplication, so the tests run without a display. The .moc include
// has to follow because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestChartPart)
#include "tst_chart_part.moc"
