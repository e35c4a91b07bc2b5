// The square's document without a window: every change the user makes is one undo step
// that brings back every cell and every setting exactly, redo makes it again, a refused
// action leaves no step, and the modified state is the stack's distance from its clean
// index.

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include "engine/error.h"
#include "engine/form_actions.h"
#include "chart/chart_part.h"
#include "document/square_document.h"
#include "wheel/wheel_part.h"

namespace {

using velmora::Field;

// Every cell's text, column by column, for comparing two states of the square.
std::string AllTexts(const SquareDocument& document) {
  const velmora::CellMatrix& cells = document.Cells();
  std::string texts;
  for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
    for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
      texts += cells.CellText(col, row);
      texts += '\t';
    }
  }
  return texts;
}

// The parts the window gives a document: the wheel's and the chart's.
struct Parts {
  explicit Parts(SquareDocument& document) : wheel(document), chart(document) {}
  WheelPart wheel;
  ChartPart chart;
};

WheelPart& WheelOf(const SquareDocument& document) {
  for (WorkspacePart* part : document.Parts())
    if (auto* wheel = dynamic_cast<WheelPart*>(part)) return *wheel;
  throw std::logic_error("a document without a wheel");
}

void Type(SquareDocument& document, const char* key, const QString& text) { document.EditField(key, text); }

using Edit = std::function<void(SquareDocument&)>;

// A change the user makes, after the steps that set the square up for it.
struct UndoCase {
  const char* name;
  Edit setUp;
  Edit change;
  const char* undoText;
  // Trading days from 2000 run past the year 32767 before a 3001 square's 9,006,001st.
  bool smallSquaresOnly = false;
};

const std::vector<UndoCase>& UndoCases() {
  static const std::vector<UndoCase> cases = {
      {"Center on a square of dates",
       [](SquareDocument& d) {
         d.Press(GridAction::Dates);
         Type(d, "centreNumber", "100");
       },
       [](SquareDocument& d) { d.Press(GridAction::Centre); }, "Center on 100"},
      {"Start after Bonds", [](SquareDocument& d) { d.Press(GridAction::Bonds); }, [](SquareDocument& d) { d.PressStart(); },
       "Start"},
      {"Dates after Center",
       [](SquareDocument& d) {
         Type(d, "centreNumber", "100");
         d.Press(GridAction::Centre);
       },
       [](SquareDocument& d) { d.Press(GridAction::Dates); }, "Dates from 2000.0324"},
      {"Dates in trading days",
       [](SquareDocument& d) { d.SetTradingDays(TradingDaysTexts{"us-equities", {}, {}}); },
       [](SquareDocument& d) { d.Press(GridAction::Dates); }, "Dates from 2000.0324", true},
      {"Bonds pressed again", [](SquareDocument& d) { d.Press(GridAction::Bonds); },
       [](SquareDocument& d) { d.Press(GridAction::Bonds); }, "Bonds from 10503"},
      {"Prices after Dates",
       [](SquareDocument& d) {
         d.SetPriceMap(PriceMapTexts{"1.0850", "0.0001", velmora::PriceNotation::Decimal});
         d.Press(GridAction::Dates);
       },
       [](SquareDocument& d) { d.Press(GridAction::Prices); }, "Prices"},
      {"Clear", [](SquareDocument& d) { d.Press(GridAction::Dates); }, [](SquareDocument& d) { d.Clear(); }, "Clear"},
      {"Clear marks",
       [](SquareDocument& d) {
         d.RecordMark({3, 4});
         d.RecordMark({5, 6});
         d.Press(GridAction::Bonds);
       },
       [](SquareDocument& d) { d.ClearMarks(); }, "Clear marks"},
      {"A mark", [](SquareDocument& d) { d.RecordMark({3, 4}); }, [](SquareDocument& d) { d.RecordMark({7, 2}); }, "Mark"},
      {"An overlay", {}, [](SquareDocument& d) { d.SetOverlay({2, 11, 28}); }, "Overlay"},
      {"Clearing the overlay", [](SquareDocument& d) { d.SetOverlay({2, 11, 28}); },
       [](SquareDocument& d) { d.SetOverlay({}); }, "Clear overlay"},
      {"A price map", {},
       [](SquareDocument& d) { d.SetPriceMap(PriceMapTexts{"99", "1/32", velmora::PriceNotation::ThirtySeconds}); },
       "Price map"},
      {"Trading days", {}, [](SquareDocument& d) { d.SetTradingDays(TradingDaysTexts{"weekdays", {}, {}}); },
       "Trading days"},
      {"The wheel's rings",
       {},
       [](SquareDocument& d) {
         WheelChoices choices = WheelOf(d).Choices();
         choices.rings = 5;
         WheelOf(d).SetChoices(choices);
       },
       "Wheel rings"},
      {"A drag of an arm, one step however long",
       [](SquareDocument& d) { WheelOf(d).TurnFigure(velmora::ArmFigure::Ordinal, 10); },
       [](SquareDocument& d) {
         for (const double turn : {3.75, 7.5, 11.25}) WheelOf(d).TurnFigure(velmora::ArmFigure::Cardinal, turn);
       },
       "Turn cardinal"},
      {"Fit cells", [](SquareDocument& d) { d.Press(GridAction::Dates); },
       [](SquareDocument& d) { d.UseCellPixels("Fit cells to text", 44); }, "Fit cells to text"},
      {"The square size's spin button", {}, [](SquareDocument& d) { d.Step("Square size", velmora::StepSquareSize, true); },
       "Square size up"},
  };
  return cases;
}

}  // namespace

class TestSquareDocument : public QObject {
  Q_OBJECT

 private slots:
  void init() { QLocale::setDefault(QLocale::c()); }

  void undoBringsBackEveryCellAndRedoMakesTheChangeAgain_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("size");
    for (const QString size : {"21", "3001"}) {
      for (std::size_t i = 0; i < UndoCases().size(); ++i) {
        if (size != "21" && UndoCases()[i].smallSquaresOnly) continue;
        QTest::addRow("%s at %s", UndoCases()[i].name, qPrintable(size)) << static_cast<int>(i) << size;
      }
    }
  }
  void undoBringsBackEveryCellAndRedoMakesTheChangeAgain() {
    QFETCH(int, index);
    QFETCH(QString, size);
    const UndoCase& test = UndoCases()[static_cast<std::size_t>(index)];
    SquareDocument document;
    const Parts documentParts(document);
    document.Activate();
    Type(document, "squareSize", size);
    document.PressStart();
    if (test.setUp) test.setUp(document);
    const std::string textsBefore = AllTexts(document);
    const Workspace before = document.ToWorkspace();
    const int steps = document.UndoStack()->count();

    test.change(document);
    QCOMPARE(document.UndoStack()->count(), steps + 1);
    QCOMPARE(document.UndoStack()->undoText(), QString(test.undoText));
    const std::string textsAfter = AllTexts(document);
    const Workspace after = document.ToWorkspace();
    QVERIFY(after != before);

    document.UndoStack()->undo();
    QVERIFY(AllTexts(document) == textsBefore);
    QCOMPARE(document.ToWorkspace(), before);
    document.UndoStack()->redo();
    QVERIFY(AllTexts(document) == textsAfter);
    QCOMPARE(document.ToWorkspace(), after);
  }

  // A press refused before it changes anything leaves no step to undo.
  void aRefusedActionLeavesNoStep() {
    SquareDocument document;
    const Parts documentParts(document);
    document.Activate();
    document.Press(GridAction::Dates);
    const int steps = document.UndoStack()->count();
    QVERIFY_THROWS_EXCEPTION(velmora::Error, document.Press(GridAction::Prices));  // no price map
    document.SetTradingDays(TradingDaysTexts{"weekdays", {}, {}});
    document.SetBox("weeks", true);
    QCOMPARE(document.UndoStack()->count(), steps + 2);
    QVERIFY_THROWS_EXCEPTION(velmora::Error, document.Press(GridAction::Dates));  // trading days go by the day
    QCOMPARE(document.UndoStack()->count(), steps + 2);
  }

  // Typing into one field is one step however many keys it takes.
  void typingIntoAFieldMergesIntoOneStep() {
    SquareDocument document;
    const Parts documentParts(document);
    document.Activate();
    for (const QString text : {"1", "10", "100"}) Type(document, "centreNumber", text);
    QCOMPARE(document.UndoStack()->count(), 1);
    QCOMPARE(document.UndoStack()->undoText(), QString("Typing in Center #"));
    document.UndoStack()->undo();
    QCOMPARE(QString::fromStdString(document.Text(Field::CentreNumber)), QString("0"));
  }

  // Modified is exactly "away from the saved state": a change of the wheel marks it, undoing
  // the change clears it, saving clears it, and the file keeps the change.
  // What is not a regular file, or is larger than any workspace, is refused at once with
  // its name, and the document stays as it was.
  void aFileThatIsNoWorkspaceIsRefusedWithoutReadingIt() {
    QTemporaryDir folder;
    const QString pipe = folder.filePath("pipe.velmora");
    QCOMPARE(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString large = folder.filePath("large.velmora");
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(kLargestWorkspaceFile + 1));
    file.close();
    const std::vector<std::pair<QString, QString>> refused = {
        {"/dev/zero", "Cannot open \"/dev/zero\": it is not a file"},
        {pipe, QString("Cannot open \"%1\": it is not a file").arg(pipe)},
        {folder.path(), QString("Cannot open \"%1\": it is not a file").arg(folder.path())},
        {large, QString("Cannot open \"%1\": it is over 16 MB, more than any workspace holds").arg(large)},
    };
    SquareDocument document;
    document.Activate();
    const Workspace before = document.ToWorkspace();
    for (const auto& [path, reason] : refused) {
      try {
        document.Open(path);
        QFAIL(qPrintable(path + " was opened"));
      } catch (const velmora::Error& error) {
        QCOMPARE(QString(error.what()), reason);
      }
    }
    QCOMPARE(document.ToWorkspace(), before);
    QCOMPARE(document.Path(), QString());
  }

  void theModifiedStateFollowsTheUndoStack() {
    QTemporaryDir folder;
    SquareDocument document;
    const Parts documentParts(document);
    document.Activate();
    QSignalSpy modified(&document, &SquareDocument::ModifiedChanged);
    QVERIFY(!document.IsModified());
    WheelChoices choices = WheelOf(document).Choices();
    choices.rings = 7;
    WheelOf(document).SetChoices(choices);
    QVERIFY(document.IsModified());
    document.UndoStack()->undo();
    QVERIFY(!document.IsModified());
    document.UndoStack()->redo();
    QVERIFY(document.IsModified());
    const QString path = folder.filePath("wheel.velmora");
    document.Save(path, {});
    QVERIFY(!document.IsModified());
    QCOMPARE(modified.count(), 4);
    // A turn after saving is not merged into a turn saved: undoing it is clean again.
    WheelOf(document).TurnFigure(velmora::ArmFigure::Square, 30);
    document.Save(path, {});
    WheelOf(document).TurnFigure(velmora::ArmFigure::Square, 60);
    QVERIFY(document.IsModified());
    document.UndoStack()->undo();
    QVERIFY(!document.IsModified());
    QCOMPARE(WheelOf(document).Choices().turns[static_cast<std::size_t>(velmora::ArmFigure::Square)], 30.0);

    SquareDocument reopened;
    const Parts reopenedParts(reopened);
    reopened.Activate();
    reopened.Open(path);
    QCOMPARE(WheelOf(reopened).Choices(), WheelOf(document).Choices());
    QVERIFY(!reopened.IsModified());
    QCOMPARE(reopened.UndoStack()->count(), 0);
    QCOMPARE(reopened.Path(), path);
  }
};

QTEST_GUILESS_MAIN(TestSquareDocument)
#include "tst_square_document.moc"
