// Workspaces: saved and opened in a fresh window exactly as they were, refused whole when
// damaged, and the question before unsaved changes are lost.

#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/error.h"
#include "engine/wheel_arms.h"
#include "chart/chart_module.h"
#include "support/settings.h"
#include "window_fixture.h"

namespace {

// Every cell's text, row by row.
QStringList AllCells(const StringGrid& grid) {
  QStringList cells;
  for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
      cells << QString::fromStdString(std::string(grid.Cells().CellText(col, row)));
    }
  }
  return cells;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Answers the next message box with the given button, noting its text.
void AnswerNextBox(QMessageBox::StandardButton answer, QString* text = nullptr) {
  QTimer::singleShot(0, [answer, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    if (text) *text = box->text();
    box->button(answer)->click();
  });
}

}  // namespace

class TestWorkspace : public WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir;

  // A 21 x 21 square relabelled by Dates in weeks, with two marks, a selection and an overlay.
  void MakeDatesSquare() {
    Edit(Control::SquareSizeEdit)->setText("21");
    Edit(Control::FirstDateEdit)->setText("2024.0117");
    CheckBox(Control::WeeksBox)->setChecked(true);
    Click(Control::DatesButton);
    ClickCell(3, 4);
    ClickCell(7, 2);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(9, 5));
    QTest::keyClick(&Grid(), Qt::Key_Right, Qt::ShiftModifier);  // the current cell moves to the far corner
    form->Action(Command::SameAngle)->trigger();
    Edit(Control::FirstPriceEdit)->setText("1.0850");  // a field nothing reads is kept too
    QVERIFY(TakeReports().isEmpty());
  }

 private slots:
  void init() { OpenWindow(); }
  void cleanup() {
    form->setWindowModified(false);  // no question while the fixture closes the window
    QVERIFY(TakeReports().isEmpty());
  }

  void aSavedWorkspaceOpensAsItWasInAFreshWindow() {
    MakeDatesSquare();
    QVERIFY(form->Document().IsModified());
    const QString path = dir.filePath("weeks.velmora");
    form->SaveWorkspace(path);
    QVERIFY(!form->Document().IsModified());
    QCOMPARE(form->windowTitle(), "Velmora - Square of Nine - weeks.velmora[*]");
    const Workspace saved = form->CurrentWorkspace();
    const QStringList cells = AllCells(Grid());
    const QString dayCount = Label(Control::DayCountLabel)->text();
    QVERIFY(Read(path).size() < 8192);

    OpenWindow();  // as `velmora weeks.velmora` does: the window starts, then opens the file
    QVERIFY(AllCells(Grid()) != cells);
    form->OpenWorkspace(path);
    QCOMPARE(AllCells(Grid()), cells);
    QCOMPARE(form->CurrentWorkspace(), saved);
    QCOMPARE(Label(Control::DayCountLabel)->text(), dayCount);
    QCOMPARE(Cell(10, 10), "011724");  // the 1st date in the centre
    QCOMPARE(Cell(9, 10), "012424");   // a week later, left of it
    QVERIFY(CheckBox(Control::WeeksBox)->isChecked());
    QCOMPARE(Edit(Control::FirstPriceEdit)->text(), "1.0850");
    QCOMPARE(Grid().CurrentCell(), (GridCell{8, 2}));
    QCOMPARE(Grid().SelectionEnds(), std::make_pair(GridCell{7, 2}, GridCell{8, 2}));
    QVERIFY(!form->Document().CurrentOverlay().IsEmpty());
    QCOMPARE(form->windowTitle(), "Velmora - Square of Nine - weeks.velmora[*]");
    QVERIFY(!form->Document().IsModified());
  }

  // The desk comes back: the wheel shown with its zoom and an arm, whose cells the grid
  // frames again; a workspace that hid it hides it.
  void theViewsShownComeBack() {
    form->Action(Command::Wheel)->trigger();
    QVERIFY(form->Module<WheelModule>().Panel()->isVisible());
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    choices.turns[static_cast<std::size_t>(velmora::ArmFigure::Cardinal)] = 30.0;
    form->Module<WheelModule>().Part().SetChoices(choices);
    form->Module<WheelModule>().View()->ZoomAt(2.5, QRectF(form->Module<WheelModule>().View()->rect()).center());
    const std::uint64_t underArm = velmora::NumberAtAngle(1, 30);
    const QColor armBlue(0, 90, 255);
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(underArm, false)->frame->colour, armBlue);
    const QString shown = dir.filePath("shown.velmora");
    form->SaveWorkspace(shown);
    form->Action(Command::Wheel)->trigger();
    const QString hidden = dir.filePath("hidden.velmora");
    form->SaveWorkspace(hidden);

    OpenWindow();
    QVERIFY(!form->Module<WheelModule>().Panel()->isVisible());
    form->OpenWorkspace(shown);
    QVERIFY(form->Module<WheelModule>().Panel()->isVisible());
    QCOMPARE(form->Module<WheelModule>().View()->Zoom(), 2.5);
    QCOMPARE(form->Module<WheelModule>().WheelCellLooks()(underArm, false)->frame->colour, armBlue);
    form->OpenWorkspace(hidden);
    QVERIFY(!form->Module<WheelModule>().Panel()->isVisible());
    // A workspace of version 4 kept no views: those shown stay.
    QJsonObject root = QJsonDocument::fromJson(Read(hidden)).object();
    root.remove("views");
    root["version"] = 4;
    const QString older = dir.filePath("older.velmora");
    Write(older, QJsonDocument(root).toJson());
    form->Action(Command::Wheel)->trigger();
    form->OpenWorkspace(older);
    QVERIFY(form->Module<WheelModule>().Panel()->isVisible());
  }

  // Views saved wide in a large window, reopened in a small one, leave the square its room.
  void restoredViewsLeaveTheSquareItsRoom() {
    form = std::make_unique<MainWindow>();
    form->resize(1920, 1050);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QString prices = dir.filePath("prices.csv");
    Write(prices, "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,11,15,10,14\n2024-01-04,12,13,8,9\n");
    form->Module<ChartModule>().ImportHistory(prices, velmora::SlashedDates::Unknown);
    form->Action(Command::Wheel)->trigger();
    auto* wheel = form->findChild<QDockWidget*>("wheelDock");
    auto* chart = form->findChild<QDockWidget*>("chartDock");
    QVERIFY(wheel && chart && wheel->isVisible() && chart->isVisible());
    form->resizeDocks({wheel, chart}, {750, 750}, Qt::Horizontal);
    QCoreApplication::processEvents();
    const QString wide = dir.filePath("wide.velmora");
    form->SaveWorkspace(wide);
    TakeReports();
    form = std::make_unique<MainWindow>();
    form->resize(1016, 747);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->OpenWorkspace(wide);
    QCoreApplication::processEvents();
    QVERIFY(form->findChild<QDockWidget*>("wheelDock")->isVisible());
    const int square = form->centralWidget()->width();
    QVERIFY2(square >= form->width() / 3, qPrintable(QString("the square is %1 of %2 pixels wide").arg(square).arg(form->width())));
    // Once laid out, the user may narrow the square again.
    QTRY_COMPARE_WITH_TIMEOUT(form->centralWidget()->minimumWidth(), 0, MainWindow::kViewsSettle * 2);
  }

  // At start the window opens the workspace named, else the last one where the choice is
  // ticked; a last one that is gone is said once and the window stays as it started.
  void theLastWorkspaceReopensAtStartWhenChosen() {
    Edit(Control::SquareSizeEdit)->setText("21");
    Start();
    const QString last = dir.filePath("last.velmora");
    form->SaveWorkspace(last);
    OpenWindow();
    QVERIFY(!form->Action(Command::ReopenAtStart)->isChecked());
    form->OpenAtStart({});
    QVERIFY(form->Document().Path().isEmpty());
    form->Action(Command::ReopenAtStart)->trigger();
    QVERIFY(Settings::ReopensLastWorkspace());
    OpenWindow();
    form->OpenAtStart({});
    QCOMPARE(form->Document().Path(), last);
    QCOMPARE(Grid().ColCount(), 21);
    QFile::remove(last);
    OpenWindow();
    form->OpenAtStart({});
    QCOMPARE(TakeReports().size(), 1);
    QVERIFY(form->Document().Path().isEmpty());
    form->Action(Command::ReopenAtStart)->trigger();
    QVERIFY(!Settings::ReopensLastWorkspace());
  }

  // The 2nd date keeps its saved value, not the day the workspace is opened.
  void theSecondDateKeepsItsSavedValue() {
    Edit(Control::SecondDateEdit)->setText("2001.0101");
    Start();
    const QString path = dir.filePath("second.velmora");
    form->SaveWorkspace(path);
    OpenWindow();
    form->OpenWorkspace(path);
    QCOMPARE(Edit(Control::SecondDateEdit)->text(), "2001.0101");
    QCOMPARE(Label(Control::DayCountLabel)->text(), "283");
  }

  // Bonds presses add to the record (presses with the same inputs counted once), and a
  // Start-like action begins it afresh.
  void theActionsSinceStartAreReplayed() {
    Settings::SetFitsCellsAfterRelabel(false);  // a fitted size is a new input of the next press
    const auto fitting = qScopeGuard([] { Settings::SetFitsCellsAfterRelabel(true); });
    Edit(Control::CentreNumberEdit)->setText("100");
    Click(Control::CentreButton);
    for (int press = 0; press < 3; ++press) Click(Control::BondsButton);
    const std::vector<GridStep> steps = form->CurrentWorkspace().steps;
    QCOMPARE(steps.size(), 2u);
    QCOMPARE(steps[0].action, GridAction::Centre);
    QCOMPARE(steps[1].action, GridAction::Bonds);
    QCOMPARE(steps[1].repeat, 3);
    const QStringList cells = AllCells(Grid());
    const QString path = dir.filePath("bonds.velmora");
    form->SaveWorkspace(path);
    OpenWindow();
    form->OpenWorkspace(path);
    QCOMPARE(AllCells(Grid()), cells);
    Start();
    QCOMPARE(form->CurrentWorkspace().steps.size(), 1u);
  }

  // A file that is not a workspace, is damaged or is newer is refused, naming the file and
  // the reason, and the window stays as it was.
  void aDamagedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // Rows of a good workspace whose first action is given, reading a field as given.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const auto firstAction = [](const char* name, const char* action, const char* field, const char* value, const char* reason) {
      QTest::newRow(name) << QByteArray() << QString(reason) << QString(action) << QString(field) << QString(value);
    };
    firstAction("a square size of abc", "start", "squareSize", "abc",
                "action 1 (Start) does not run: 'abc' is not a valid integer value");
    firstAction("a square size of 10003", "start", "squareSize", "10003",
                "action 1 (Start) does not run: Square size 10003 is too large: the largest is 10001");
    firstAction("an empty square size", "start", "squareSize", "", "action 1 (Start) does not run: '' is not a valid integer value");
    firstAction("a square size of -1", "start", "squareSize", "-1", "action 1 (Start) does not run: List index out of bounds (-1)");
    firstAction("a square size of 20 digits", "start", "squareSize", "12345678901234567890",
                "action 1 (Start) does not run: '12345678901234567890' is not a valid integer value");
    firstAction("Dates from xyz", "dates", "firstDate", "xyz", "action 1 (Dates from xyz) does not run: 'xyz' is not a valid floating point value");
    firstAction("a mark beside the square", "start", "squareSize", "37", "a mark (0, 40) is off the square of 37");
    QTest::newRow("not JSON") << QByteArray("velmora") << "it is not a workspace: illegal value at byte 1" << "" << "" << "";
    QTest::newRow("another JSON file") << QByteArray(R"({"name": "x"})") << "it is not a Velmora workspace" << "" << "" << "";
    QTest::newRow("newer") << QByteArray(R"({"format": "velmora-workspace", "version": 6})")
                           << "it was written by a newer Velmora (workspace version 6; this one reads up to 5)" << "" << "" << "";
    QTest::newRow("no grid") << QByteArray() << "the entry \"grid\" of the workspace is missing or of the wrong type" << "" << "" << "";
    QTest::newRow("a field missing") << QByteArray() << "the fields of the workspace are not those of the window" << "" << "" << "";
    QTest::newRow("bonds first") << QByteArray() << "action 1 is out of place: the grid's actions begin with one Start and go on with Bonds" << "" << "" << "";
    QTest::newRow("a mark off the square") << QByteArray() << "mark is not a whole number from 0 to 10000" << "" << "" << "";
  }
  void aDamagedFileChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(QString, action);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const QString path = dir.filePath("damaged.velmora");
    if (content.isEmpty()) {  // a good workspace, damaged by the row's name
      const QString good = dir.filePath("good.velmora");
      form->SaveWorkspace(good);
      QJsonObject root = QJsonDocument::fromJson(Read(good)).object();
      const QByteArray tag = QTest::currentDataTag();
      if (tag == "no grid") root.remove("grid");
      if (tag == "a field missing") {
        QJsonObject fields = root["fields"].toObject();
        fields.remove("squareSize");
        root["fields"] = fields;
      }
      if (tag == "bonds first") {
        QJsonArray steps = root["grid"].toArray();
        QJsonObject first = steps[0].toObject();
        first["action"] = "bonds";
        steps[0] = first;
        root["grid"] = steps;
      }
      if (!action.isEmpty()) {
        QJsonArray steps = root["grid"].toArray();
        QJsonObject first = steps[0].toObject();
        first["action"] = action;
        QJsonObject fields = first["fields"].toObject();
        fields[field] = value;
        first["fields"] = fields;
        steps[0] = first;
        root["grid"] = steps;
      }
      if (tag == "a mark beside the square") {
        QJsonObject marks = root["marks"].toObject();
        marks["cells"] = QJsonArray{QJsonArray{0, 0}, QJsonArray{0, 40}, QJsonArray{0, 0}, QJsonArray{0, 0}};
        root["marks"] = marks;
      }
      if (tag == "a mark off the square") {
        QJsonObject marks = root["marks"].toObject();
        marks["cells"] = QJsonArray{QJsonArray{0, 0}, QJsonArray{0, 0}, QJsonArray{0, 20000}, QJsonArray{0, 0}};
        root["marks"] = marks;
      }
      content = QJsonDocument(root).toJson();
    }
    Write(path, content);
    Edit(Control::CentreNumberEdit)->setText("55");
    Click(Control::CentreButton);
    const Workspace before = form->CurrentWorkspace();
    const QStringList cells = AllCells(Grid());
    const QString title = form->windowTitle();
    try {
      form->OpenWorkspace(path);
      QFAIL("a damaged workspace was opened");
    } catch (const velmora::Error& error) {
      QCOMPARE(QString(error.what()), QString("Cannot open \"%1\": %2").arg(path, reason));
    }
    QCOMPARE(form->CurrentWorkspace(), before);
    QCOMPARE(AllCells(Grid()), cells);
    QCOMPARE(form->windowTitle(), title);
    QVERIFY(!Settings::RecentWorkspaces().contains(QFileInfo(path).absoluteFilePath()));
  }

  // A long replay can be cancelled part way, which leaves the window as it was.
  void aCancelledOpeningChangesNothing() {
    Edit(Control::SquareSizeEdit)->setText("101");
    Start();
    for (int press = 0; press < 5; ++press) Click(Control::BondsButton);
    const QString path = dir.filePath("long.velmora");
    form->SaveWorkspace(path);
    OpenWindow();
    Edit(Control::CentreNumberEdit)->setText("55");
    Click(Control::CentreButton);
    const Workspace before = form->Document().ToWorkspace();
    const QStringList cells = AllCells(Grid());
    int asked = 0;
    const std::optional<Workspace> opened =
        form->Document().Open(path, [&asked](std::int64_t done, std::int64_t total) {
          ++asked;
          return done < total / 2;
        });
    QVERIFY(!opened);
    QCOMPARE(asked, 4);  // presses 0, 1 and 2 ran; the fourth asked and was cancelled
    QCOMPARE(form->Document().ToWorkspace(), before);
    QCOMPARE(AllCells(Grid()), cells);
  }

  void aMissingFileIsRefusedByName() {
    const QString path = dir.filePath("none.velmora");
    try {
      form->OpenWorkspace(path);
      QFAIL("a missing workspace was opened");
    } catch (const velmora::Error& error) {
      QVERIFY(QString(error.what()).startsWith(QString("Cannot open \"%1\": ").arg(path)));
    }
  }

  // Closing (the close box, End, Quit) with unsaved changes asks; Cancel keeps the window.
  // What a workspace keeps marks the window changed; taking the square elsewhere does not.
  void onlyChangesMarkTheWindowChanged() {
    form->Action(Command::CopySquare)->trigger();
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Right);  // moves the current cell: a mark
    QVERIFY(form->Document().IsModified());
    form->SaveWorkspace(dir.filePath("changes.velmora"));
    form->Action(Command::CopySquare)->trigger();
    form->Module<SquareExportModule>().ExportSquare(dir.filePath("square.tsv"));
    QVERIFY(!form->Document().IsModified());
    QTest::keyClicks(Edit(Control::FirstPriceEdit), "7");
    QVERIFY(form->Document().IsModified());
  }

  void closingWithUnsavedChangesAsks() {
    form->close();  // nothing changed yet: no question
    QVERIFY(!form->isVisible());
    OpenWindow();
    Click(Control::BondsButton);
    QCOMPARE(form->windowTitle(), "Velmora - Square of Nine[*]");
    QVERIFY(form->Document().IsModified());
    QString question;
    AnswerNextBox(QMessageBox::Cancel, &question);
    Click(Control::EndButton);
    QCOMPARE(question, "The square has changes that are not saved. Save them?");
    QVERIFY(form->isVisible());
    // Each answer has its Alt letter: Alt+S saves, Alt+D discards, Alt+C cancels.
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QCOMPARE(box->button(QMessageBox::Save)->shortcut(), QKeySequence("Alt+S"));
      QCOMPARE(box->button(QMessageBox::Cancel)->shortcut(), QKeySequence("Alt+C"));
      QCOMPARE(box->button(QMessageBox::Discard)->shortcut(), QKeySequence("Alt+D"));
      box->button(QMessageBox::Discard)->click();
    });
    form->Action(Command::Quit)->trigger();
    QVERIFY(!form->isVisible());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
