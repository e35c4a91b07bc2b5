// The wheel's part of the workspace without a window: what it saves loads back the same,
// a workspace from before the wheel loads its defaults, a damaged entry is refused with
// its reason and changes nothing, and each change is one undo step.

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "document/square_document.h"
#include "engine/error.h"
#include "wheel/wheel_part.h"
#include "workspace_entries.h"

namespace {

// Drives a WheelPart on a SquareDocument, handing it choices and JSON entries and comparing what
// it then holds. The load tests give Load what Save returned, whole, trimmed or damaged, or no
// entry at all. The undo tests call Activate on the document before the changes they count or
// name, then read its undo stack. A test with a data function runs once for each row, and each run
// builds its own document and part.
struct DamageCase {
  const char* name;
  std::function<void(QJsonObject&)> damage;
  const char* reason;
};

const std::vector<DamageCase>& DamageCases() {
  // Each case spoils one key of an otherwise good entry, so the refusal can only come from that
  // key. The values sit just past a limit: 360 is refused though the reason reads 0 to 360, the
  // years 0 and 10000 enclose 1 to 9999, and 1582.1010 falls among the days the Gregorian reform
  // skipped.
  static const std::vector<DamageCase> cases = {
      {"no rings", [](QJsonObject& w) { w["rings"] = 0; }, "the wheel's rings is not a whole number from 1 to 500"},
      {"an arm turned a whole turn", [](QJsonObject& w) { SetIn(w, "arms", "cardinal", 360); },
       "an arm's turn is not 0 to 360 degrees"},
      {"a planet ring on a day that never was", [](QJsonObject& w) { SetIn(w, "planets", "day", "1582.1010"); },
       "the planet ring's day does not read: '1582.1010' is not a valid date"},
      {"a planet ring in the year 10000", [](QJsonObject& w) { SetIn(w, "planets", "day", "10000.0101"); },
       "the planet ring's day does not read: The planets' places are worked out for the years 1 to 9999"},
      {"a planet ring in the year 0", [](QJsonObject& w) { SetIn(w, "planets", "day", "0000.0101"); },
       "the planet ring's day does not read: The planets' places are worked out for the years 1 to 9999"},
      {"a zero of no side", [](QJsonObject& w) { w["zero"] = "middle"; },
       "the wheel's zero does not read: 'middle' is not a place for zero: left, top, right or bottom"},
      {"a direction as a text", [](QJsonObject& w) { w["clockwise"] = "yes"; },
       "the entry \"clockwise\" of the wheel is missing or of the wrong type"},
  };
  return cases;
}

}  // namespace

class TestWheelPart : public QObject {
  Q_OBJECT

 private slots:
  void whatItSavesLoadsBackTheSame() {
    // Declared before the part built on it, so that it is destroyed after the part.
    SquareDocument document;
    WheelPart part(document);
    part.SetChoices(RichWheel());
    SquareDocument other;
    WheelPart loaded(other);
    QSignalSpy changed(&loaded, &WorkspacePart::Changed);
    loaded.Load(part.Save(), kWorkspaceVersion);
    QCOMPARE(loaded.Choices(), RichWheel());
    QCOMPARE(changed.count(), 1);
  }

  // A workspace from before the wheel (version 2) keeps the wheel's defaults, and one
  // from before the planet ring has none.
  void earlierWorkspacesLoadTheirDefaults() {
    SquareDocument document;
    WheelPart part(document);
    part.SetChoices(RichWheel());
    // Undefined is what a lookup of a missing key in a QJsonObject gives, so it stands for a file
    // with no wheel entry.
    part.Load(QJsonValue::Undefined, 2);
    QCOMPARE(part.Choices(), WheelChoices{});
    QJsonObject beforePlanets = WheelPart(document).Save().toObject();
    beforePlanets.remove("planets");
    part.Load(beforePlanets, 4);
    QCOMPARE(part.Choices().planets, std::nullopt);
  }

  void aDamagedEntryIsRefusedAndChangesNothing_data() {
    QTest::addColumn<int>("index");
    // The row carries only an index, since a DamageCase with its function is no type the test
    // table knows.
    for (std::size_t i = 0; i < DamageCases().size(); ++i) QTest::newRow(DamageCases()[i].name) << static_cast<int>(i);
  }
  void aDamagedEntryIsRefusedAndChangesNothing() {
    QFETCH(int, index);
    const DamageCase& test = DamageCases()[static_cast<std::size_t>(index)];
    SquareDocument document;
    WheelPart part(document);
    // Choices far from the defaults, so that a refused load which reset or half filled the part
    // would show below.
    part.SetChoices(RichWheel());
    QJsonObject saved = part.Save().toObject();
    test.damage(saved);
    // Made after SetChoices, so it counts only what the refused load emits.
    QSignalSpy changed(&part, &WorkspacePart::Changed);
    try {
      part.Load(saved, kWorkspaceVersion);
      // QFAIL returns from the test, so the checks after the catch run only when Load has thrown.
      QFAIL("a damaged wheel was loaded");
    } catch (const velmora::Error& error) {
      QCOMPARE(QString(error.what()), QString(test.reason));
    }
    QCOMPARE(part.Choices(), RichWheel());
    QCOMPARE(changed.count(), 0);
    // An entry that is no object at all is refused too; here only the type of the error is
    // checked.
    QVERIFY_THROWS_EXCEPTION(velmora::Error, part.Load(QJsonValue(12), kWorkspaceVersion));
  }

  // A step is named by the choice that changed, "Wheel" where several did.
  void aStepIsNamedByTheChoiceThatChanged_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("name");
    QTest::newRow("rings") << 0 << "Wheel rings";
    QTest::newRow("the planet ring hidden") << 1 << "Planet ring";
    QTest::newRow("heliocentric") << 2 << "Heliocentric";
    QTest::newRow("at the chart's pivot") << 3 << "Chart's pivot";
    QTest::newRow("a figure shown") << 4 << "Show triangle";
    QTest::newRow("the date ring and its place") << 5 << "Wheel";
  }
  void aStepIsNamedByTheChoiceThatChanged() {
    QFETCH(int, change);
    QFETCH(QString, name);
    SquareDocument document;
    WheelPart part(document);
    WheelChoices choices;
    // The planet ring has to be there with both flags off: case 1 takes it away, and cases 2 and 3
    // write through the optional and need a flag to turn on.
    choices.planets = PlanetRingChoices{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}, false, false};
    part.SetChoices(choices);
    document.Activate();
    switch (change) {
      case 0: choices.rings = 20; break;
      case 1: choices.planets.reset(); break;
      case 2: choices.planets->heliocentric = true; break;
      case 3: choices.planets->atChosenPivot = true; break;
      // A turn of 0 is a figure shown unturned, not a hidden one, hence the step "Show triangle".
      case 4: choices.turns[static_cast<std::size_t>(velmora::ArmFigure::Triangle)] = 0; break;
      // The comma makes both assignments part of the default case; two choices change at once, so
      // no single name fits the step.
      default: choices.dateRingYear = 2024, choices.dateRingOffset = 30;
    }
    part.SetChoices(choices);
    QCOMPARE(document.UndoStack()->undoText(), name);
  }

  // Each choice is one step; the turns of one figure dragged in a row are one.
  void eachChangeIsOneStepAndADragIsOne() {
    SquareDocument document;
    WheelPart part(document);
    document.Activate();
    part.SetChoices(RichWheel());
    for (const double turn : {3.75, 7.5, 11.25}) part.TurnFigure(velmora::ArmFigure::Cardinal, turn);
    // One step for SetChoices and one for the three turns together; unmerged they would make 4.
    QCOMPARE(document.UndoStack()->count(), 2);
    QCOMPARE(document.UndoStack()->undoText(), QString("Turn cardinal"));
    // Takes back all three turns at once, not just from 11.25 to 7.5.
    document.UndoStack()->undo();
    QCOMPARE(part.Choices(), RichWheel());
    document.UndoStack()->undo();
    QCOMPARE(part.Choices(), WheelChoices{});
    document.UndoStack()->redo();
    document.UndoStack()->redo();
    // The merged step redoes to the last turn of the drag.
    QCOMPARE(part.Choices().turns[static_cast<std::size_t>(velmora::ArmFigure::Cardinal)], 11.25);
  }
};

QTEST_GUILESS_MAIN(TestWheelPart)
#include "tst_wheel_part.moc"
