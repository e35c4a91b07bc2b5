// The workspace file without a window: what is written reads back the same, the files of
// every earlier version still read, and a damaged file is refused with its reason (the
// wheel's and the chart's entries by their parts' readers, as the window reads them).

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>
#include <functional>

#include "chart/chart_json.h"
#include "document/square_document.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "wheel/wheel_json.h"
#include "wheel/wheel_part.h"
#include "workspace_entries.h"

namespace {

// Checks the JSON form of a workspace by building one in memory, turning it into text or an
// editable object, and reading it again. Reading has two stages: the square's entries are parsed
// first and leave the entries of the parts as raw JSON, then each part's reader checks its own.
// The round-trip tests compare whole workspaces, so the equality operator decides what counts as
// kept. The damage tests start from the fullest workspace, edit its JSON and compare the error
// text exactly, so rewording a message in a reader means changing it here too.
const QStringList kPartKeys{"wheel", "chart"};

// A workspace of a fresh square, as the window's activation leaves it.
Workspace Fresh() {
  SquareDocument document;
  // Never used by name, but it must be alive when ToWorkspace runs: the wheel's entry in the
  // workspace comes from this part.
  const WheelPart wheel(document);
  document.Activate();
  return document.ToWorkspace();
}

// The file as the window reads it: the square's entries, then each part's.
Workspace ReadAll(const QByteArray& json) {
  Workspace workspace = WorkspaceFromJson(json, kPartKeys);
  // The parsed result is dropped; the call is here for the Error it throws. The Undefined default
  // keeps an absent entry distinct from one that holds null, which is what a plain default value
  // would give.
  WheelFromJson(workspace.parts.value("wheel", QJsonValue::Undefined));
  ChartFromJson(workspace.parts.value("chart", QJsonValue::Undefined));
  return workspace;
}

// A workspace that holds one of everything a workspace keeps.
Workspace Rich() {
  SquareDocument document;
  WheelPart wheelPart(document);
  document.Activate();
  // Set before Dates is pressed, so that the recorded step carries the trading days as well as the
  // document.
  document.SetTradingDays(TradingDaysTexts{"weekdays", "/home/x/closed.txt", {"2000-04-21", "2000-12-25"}});
  document.Press(GridAction::Dates);
  // The three presses become one step with a repeat of 3. The grid array therefore has two
  // entries, Dates at index 0 and Bonds at index 1, and the damage cases count on those positions.
  for (int press = 0; press < 3; ++press) document.Press(GridAction::Bonds);
  document.SetPriceMap(PriceMapTexts{"99", "1/32", velmora::PriceNotation::ThirtySeconds});
  document.SetOverlay({2, 11, 28});
  document.SetChosenLevel("Choose a level", 49);
  document.RecordMark({3, 4});
  document.RecordMark({17, 2});
  wheelPart.SetChoices(RichWheel());
  Workspace workspace = document.ToWorkspace();
  // No chart part is attached to this document, so the chart's entry is put in by hand.
  workspace.parts["chart"] = ChartToJson(
      {ChartTexts{"/home/x/es.csv", 1234, "ab12", "dmy", "zigzag:5%", ChosenPivot{3, false}, "2.5", "3235/163", "2024.0117 09:30", "week"},
       ChartView{12.5, 3.25, true, true, true}, {}});
  // The length is given because the first byte is zero and would otherwise end the text: 2 bytes,
  // a space and 6 letters make 9. Such bytes are no valid UTF-8 either, so they survive only if
  // the layout is encoded.
  workspace.views = ViewsShown{true, true, 2.5, QByteArray("\x00\xff layout", 9)};
  workspace.anchor = {3, 5};
  workspace.extent = {9, 12};
  workspace.current = {9, 12};
  workspace.firstVisible = {1, 2};
  return workspace;
}

QJsonObject JsonOf(const Workspace& workspace) { return QJsonDocument::fromJson(WorkspaceToJson(workspace)).object(); }
QByteArray BytesOf(const QJsonObject& root) { return QJsonDocument(root).toJson(); }

using Damage = std::function<void(QJsonObject&)>;

struct DamageCase {
  const char* name;
  Damage damage;
  const char* reason;
};

// Qt's JSON arrays and objects are values, so the changed entry goes back into the array and the
// array back into the root; without either write the edit is lost. The step must exist, as the
// index is not checked here.
void SetInStep(QJsonObject& root, int step, const QString& key, const QJsonValue& value) {
  QJsonArray steps = root["grid"].toArray();
  QJsonObject entry = steps[step].toObject();
  entry[key] = value;
  steps[step] = entry;
  root["grid"] = steps;
}

const std::vector<DamageCase>& DamageCases() {
  // Numbers are chosen at the edges of a cast. 2^63 is one more than the largest 64-bit integer,
  // yet that integer rounds to 2^63 as a double, so a plain "greater than" comparison between
  // doubles would let it through.
  static const std::vector<DamageCase> cases = {
      {"a huge version", [](QJsonObject& r) { r["version"] = 1e300; },
       "the version is not a whole number from 1 to 2147483647"},
      {"a version of 2^63", [](QJsonObject& r) { r["version"] = 9223372036854775808.0; },
       "the version is not a whole number from 1 to 2147483647"},
      {"a fractional version", [](QJsonObject& r) { r["version"] = 2.5; },
       "the version is not a whole number from 1 to 2147483647"},
      {"cell pixels as a text", [](QJsonObject& r) { r["cellPixels"] = "25"; },
       "cellPixels is not a whole number from 1 to 1000"},
      {"cells of no pixels", [](QJsonObject& r) { r["cellPixels"] = 0; }, "cellPixels is not a whole number from 1 to 1000"},
      {"Bonds pressed 2^31 - 1 times", [](QJsonObject& r) { SetInStep(r, 1, "repeat", 2147483647); },
       "repeat is not a whole number from 1 to 1000"},
      {"a repeated Start", [](QJsonObject& r) { SetInStep(r, 0, "repeat", 2); },
       "action 1 is pressed 2 times: only Bonds presses are counted"},
      {"more presses than the largest square allows",
       [](QJsonObject& r) {
         // Must come before the array is copied out below, or writing the copy back would undo it.
         // Ten is within the general range of 1 to 1000, so only the limit that depends on the
         // square's size can refuse it.
         SetInStep(r, 1, "repeat", 10);
         QJsonArray steps = r["grid"].toArray();
         QJsonObject first = steps[0].toObject();
         SetIn(first, "fields", "squareSize", "10001");
         steps[0] = first;
         r["grid"] = steps;
       },
       "it presses Bonds 10 times: the most on a square of 10001 is 9"},
      {"a chosen level of 2^63", [](QJsonObject& r) { r["chosenLevel"] = 9223372036854775808.0; },
       "chosenLevel is not a whole number from 1 to 9223372036854775807"},
      {"no actions", [](QJsonObject& r) { r["grid"] = QJsonArray(); }, "it holds no action of the grid"},
      // The grid's every repaint reads it: it could only be reported at each paint.
      {"a square size that is no number", [](QJsonObject& r) { SetIn(r, "fields", "squareSize", "abc"); },
       "its square size 'abc' is not a whole number"},
      {"an unknown action",
       [](QJsonObject& r) {
         QJsonArray steps = r["grid"].toArray();
         QJsonObject first = steps[0].toObject();
         first["action"] = "jump";
         steps[0] = first;
         r["grid"] = steps;
       },
       "\"jump\" is not an action of the grid"},
      {"a mark counter of 4", [](QJsonObject& r) { SetIn(r, "marks", "counter", 4); },
       "the mark counter is not a whole number from 0 to 3"},
      {"an overlay number 0", [](QJsonObject& r) { r["overlay"] = QJsonArray{0}; },
       "an overlay number is not a whole number from 1 to 100020001"},
      {"a price map's unknown notation", [](QJsonObject& r) { SetIn(r, "priceMap", "notation", "16"); },
       "\"16\" is not a notation of a price map"},
      {"a wheel of no rings", [](QJsonObject& r) { SetIn(r, "wheel", "rings", 0); },
       "the wheel's rings is not a whole number from 1 to 500"},
      {"an arm turned 360 degrees",
       [](QJsonObject& r) {
         // SetIn reaches one level below the object it is given, so the wheel is taken out,
         // changed and put back. A turn of 360 is itself refused: the upper end of the range is
         // excluded.
         QJsonObject wheel = r["wheel"].toObject();
         SetIn(wheel, "arms", "cardinal", 360);
         r["wheel"] = wheel;
       },
       "an arm's turn is not 0 to 360 degrees"},
      {"a planet ring on a day that never was",
       [](QJsonObject& r) {
         // The Gregorian calendar went from 4 to 15 October 1582, so the 10th has a plausible form
         // but no day behind it.
         QJsonObject wheel = r["wheel"].toObject();
         SetIn(wheel, "planets", "day", "1582.1010");
         r["wheel"] = wheel;
       },
       "the planet ring's day does not read: '1582.1010' is not a valid date"},
      {"a chart's rule that does not read", [](QJsonObject& r) { SetIn(r, "chart", "rule", "zag:2"); },
       "the chart's pivot rule does not read: 'zag:2' is not a pivot rule: bars:L,R, zigzag:P%, zigzag:X or swing:N"},
      {"a chart's dates in no order", [](QJsonObject& r) { SetIn(r, "chart", "slashedDates", "ymd"); },
       "the chart's order of slashed dates is not mdy or dmy"},
      {"a chart's pivot before the first bar",
       [](QJsonObject& r) { SetIn(r, "chart", "chosenPivot", QJsonObject{{"bar", -1}, {"high", true}}); },
       "the chart's pivot is not a whole number from 0 to 2147483647"},
      {"a chart's bars of no width",
       [](QJsonObject& r) {
         QJsonObject chart = r["chart"].toObject();
         SetIn(chart, "view", "barPixels", 0);
         r["chart"] = chart;
       },
       "the chart's barPixels is not 1e-06 to 1000"},
      {"a wheel zoomed out past its fit", [](QJsonObject& r) { SetIn(r, "views", "wheelZoom", 0.5); },
       "the wheel's zoom is not 1 to 64"},
      {"a layout that is not Base64", [](QJsonObject& r) { SetIn(r, "views", "layout", "%%%"); },
       "the layout of the views is not Base64"},
      {"version 2 without its extent", [](QJsonObject& r) {
         // The version is lowered too, because the rule depends on it: version 1 may lack the
         // extent, version 2 may not.
         r["version"] = 2;
         r.remove("extent");
       },
       "the entry \"extent\" of the workspace is missing or of the wrong type"},
  };
  return cases;
}

}  // namespace

class TestWorkspaceJson : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void whatIsWrittenReadsBackTheSame_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("a fresh square") << 0;
    QTest::newRow("one of everything") << 1;
  }
  void whatIsWrittenReadsBackTheSame() {
    QFETCH(int, which);
    const Workspace workspace = which == 0 ? Fresh() : Rich();
    QCOMPARE(ReadAll(WorkspaceToJson(workspace)), workspace);
  }

  // Files as earlier versions wrote them: what they did not keep takes its default.
  void earlierVersionsStillRead_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("withExtent");
    QTest::newRow("version 1 as first written, with no extent") << 1 << false;
    QTest::newRow("version 1") << 1 << true;
    QTest::newRow("version 2") << 2 << true;
    QTest::newRow("version 3") << 3 << true;
    QTest::newRow("version 4") << 4 << true;
  }
  void earlierVersionsStillRead() {
    QFETCH(int, version);
    QFETCH(bool, withExtent);
    Workspace expected = Rich();
    expected.tradingDays.reset();
    // Only the first step is kept, which drops the Bonds presses from both the file and the
    // expectation.
    expected.steps = {expected.steps.front()};
    expected.steps.front().tradingDays.reset();
    if (version < 3) expected.parts.remove("wheel");
    expected.parts.remove("chart");
    expected.views = {};
    // The version read is compared as well: a workspace keeps the number its file had.
    expected.version = version;
    if (version == 1) expected.priceMap.reset();
    // The file is made from the expectation already cut down, then the keys an older version
    // lacked are removed outright, so the reader meets missing entries and not empty ones.
    QJsonObject root = JsonOf(expected);
    root["version"] = version;
    root.remove("tradingDays");
    root.remove("views");
    if (version < 3) root.remove("wheel");
    if (version == 1) root.remove("priceMap");
    if (!withExtent) {
      root.remove("extent");
      // A missing extent takes the current cell. Moving both from Rich's {9, 12} to {4, 6} shows
      // that the value comes from the file's current cell.
      expected.extent = expected.current = {4, 6};
      root["current"] = QJsonArray{4, 6};
    }
    QCOMPARE(ReadAll(BytesOf(root)), expected);
  }

  void aDamagedFileIsRefusedWithItsReason_data() {
    QTest::addColumn<int>("index");
    // Rows carry an index into the table, since a DamageCase is not a type that QTest's columns
    // know.
    for (std::size_t i = 0; i < DamageCases().size(); ++i) QTest::newRow(DamageCases()[i].name) << static_cast<int>(i);
  }
  void aDamagedFileIsRefusedWithItsReason() {
    QFETCH(int, index);
    const DamageCase& test = DamageCases()[static_cast<std::size_t>(index)];
    // Built anew for each row, so one case's damage never reaches the next.
    QJsonObject root = JsonOf(Rich());
    test.damage(root);
    try {
      ReadAll(BytesOf(root));
      // QFAIL returns from the test and throws nothing, so the handler below cannot swallow it.
      QFAIL("a damaged workspace was read");
    } catch (const velmora::Error& error) {
      QCOMPARE(QString(error.what()), QString(test.reason));
    }
  }
};

QTEST_GUILESS_MAIN(TestWorkspaceJson)
#include "tst_workspace_json.moc"
