// A cell's tool tip, the overlays of the grid's context menu and the levels window.

#include <QHelpEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <QLineEdit>
#include <QStatusBar>

#include "module/cell_frames.h"
#include "find/find_dialog.h"
#include "main/main_window.h"
#include "engine/sun.h"
#include "window_fixture.h"

class TestCellTools : public WindowFixture {
  Q_OBJECT

 private:
  QPoint Centre(GridCell cell) const { return Grid().Geometry().CellRect(cell).center(); }
  QString ToolTipAt(GridCell cell) {
    QHelpEvent help(QEvent::ToolTip, Centre(cell), Grid().viewport()->mapToGlobal(Centre(cell)));
    QApplication::sendEvent(Grid().viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // Picks an item of the cell's context menu, by its caption.
  void ChooseFromMenu(GridCell cell, const QString& caption) {
    QTimer::singleShot(0, [caption] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        if (QString(action->text()).remove('&') == caption) action->trigger();
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, Centre(cell), Grid().viewport()->mapToGlobal(Centre(cell)));
    QApplication::sendEvent(Grid().viewport(), &event);
  }
  QColor FrameColourOf(const QImage& image, GridCell cell) const {
    // Low in the frame's left side, where the cell's text (drawn over the frame) does not reach.
    return image.pixelColor(Grid().Geometry().CellRect(cell).bottomLeft() + QPoint(1, -1));
  }
  // Edit > Find with a text, then F3 (forward) or Shift+F3 as many times; the status bar's
  // message after the last.
  QString FindAndStep(const QString& text, std::initializer_list<bool> steps) {
    form->Action(Command::Find)->trigger();
    auto* dialog = form->findChild<FindDialog*>();
    if (!dialog || !dialog->isVisible()) return "no dialog";
    dialog->findChild<QLineEdit*>()->setText(text);
    for (bool forward : steps) (forward ? form->Action(Command::FindNext) : form->Action(Command::FindPrevious))->trigger();
    return form->statusBar()->currentMessage();
  }
  QStringList AllTexts() const {
    QStringList texts;
    for (std::int32_t col = 0; col < Grid().ColCount(); ++col) {
      for (std::int32_t row = 0; row < Grid().RowCount(); ++row) texts.append(Cell(col, row));
    }
    return texts;
  }

 private slots:
  void init() {
    OpenWindow(false);
    Edit(Control::SquareSizeEdit)->setText("9");
    Click(Control::StartButton);
    TakeReports();
  }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  void theToolTipSpeaksOfWhatTheCellShows() {
    // Spiral number 10 sits at (-2, 1) from the centre (4, 4).
    QCOMPARE(ToolTipAt({2, 5}), "Text: 10\nSpiral number: 10\nRing: 2\nAngle: 337.5\n"
                                "Root angle: 344.21 (of 10)\nLine: none");
    Edit(Control::CentreNumberEdit)->setText("1553");
    Click(Control::CentreButton);  // Center: the text changes, the place not
    QCOMPARE(ToolTipAt({2, 5}), "Text: 1562\nSpiral number: 10\nRing: 2\nAngle: 337.5\n"
                                "Root angle: 48.9862 (of 1562)\nLine: none");
    QCOMPARE(ToolTipAt({4, 4}).section('\n', 0, 1), "Text: 1553\nSpiral number: 1");
    // Dates in weeks from 2000.0324: number 10 is 9 weeks on. A date has no root angle.
    CheckBox(Control::WeeksBox)->setChecked(true);
    Click(Control::DatesButton);
    QCOMPARE(ToolTipAt({2, 5}), "Text: 052600\nDate: 2000.0526\nSun's longitude: " +
                 QString::fromStdString(velmora::SunLongitudeText(std::chrono::sys_days{std::chrono::year{2000} / 5 / 26})) +
                 "\nSpiral number: 10\nRing: 2\nAngle: 337.5\nLine: none");
    // Bonds from 105-03 on the spiral, counting up: number 10 is 9 32nds on.
    Start();
    QCOMPARE(ToolTipAt({2, 5}).section('\n', 0, 1), "Text: 10\nSpiral number: 10");
    Click(Control::BondsButton);
    QCOMPARE(ToolTipAt({2, 5}).section('\n', 0, 1), "Text: 10512\nQuote: 105-12, 105.375 points");
    QVERIFY(!ToolTipAt({2, 5}).contains("Root angle"));
  }

  // Find goes to the cells that show a text and frames them, leaving the relabelled
  // square, the current cell and the marks as they were.
  void findGoesFromMatchToMatchWithoutChangingTheSquare() {
    Edit(Control::CentreNumberEdit)->setText("100");
    Click(Control::CentreButton);
    ClickCell(1, 1);  // a mark
    const QStringList texts = AllTexts();
    const GridCell current = Grid().CurrentCell();
    const velmora::SelectionMarks marks = form->Document().Marks();
    QCOMPARE(FindAndStep("138", {true}), "1 of 1");
    const QImage image = Grid().viewport()->grab().toImage();
    // 138 is spiral number 39 after Center 100: three cells right of the centre, one up.
    QCOMPARE(Cell(7, 3), "138");
    QCOMPARE(FrameColourOf(image, {7, 3}), kCurrentFoundFrame.colour);
    QVERIFY(FrameColourOf(image, {1, 1}) != kCurrentFoundFrame.colour);  // the mark has no frame
    QCOMPARE(AllTexts(), texts);
    QCOMPARE(Grid().CurrentCell(), current);
    QVERIFY(form->Document().Marks() == marks);
    QCOMPARE(FindAndStep("1380", {true}), "not found");
    QCOMPARE(FindAndStep("", {true}), "not found");  // nothing to find: the dialog stays open
    QVERIFY(form->findChild<FindDialog*>()->isVisible());
  }

  void findCountsItsMatchesAndGoesRound() {
    // Bonds counting down from 105-03 on a 101 square: every count below 0 shows "0".
    Edit(Control::SquareSizeEdit)->setText("101");
    Start();
    CheckBox(Control::BondsDownBox)->setChecked(true);
    Click(Control::BondsButton);
    std::vector<GridCell> zeros;  // in reading order
    for (std::int32_t row = 0; row < Grid().RowCount(); ++row) {
      for (std::int32_t col = 0; col < Grid().ColCount(); ++col) {
        if (Cell(col, row) == "0") zeros.push_back({col, row});
      }
    }
    const int count = static_cast<int>(zeros.size());
    QVERIFY(count > 1000);
    QCOMPARE(FindAndStep("0", {true}), QString("1 of %1").arg(count));
    QCOMPARE(FindAndStep("0", {true, true}), QString("3 of %1").arg(count));
    QCOMPARE(FindAndStep("0", {false, false, false}), QString("%1 of %1").arg(count));  // back past the first
    QVERIFY(Grid().Geometry().CellRect(zeros.back()).intersects(Grid().viewport()->rect()));
    QCOMPARE(FindAndStep("0", {true}), QString("1 of %1").arg(count));
    // A Start changes the cells: the next step searches them anew.
    Start();
    QCOMPARE(FindAndStep("0", {true}), "not found");
  }

  void overlaysFrameTheirCellsAndFollowTheNumbers() {
    ChooseFromMenu({6, 4}, "90° set");  // 19: 11, 15, 19 and 23
    QVERIFY((form->Document().CurrentOverlay().numbers == std::unordered_set<std::uint64_t>{11, 15, 19, 23}));
    Edit(Control::CentreNumberEdit)->setText("100");
    Click(Control::CentreButton);  // Center keeps the overlay
    const QImage image = Grid().viewport()->grab().toImage();
    const QColor frame = kOverlayFrame.colour;
    for (GridCell framed : {GridCell{2, 4}, GridCell{4, 2}, GridCell{6, 4}, GridCell{4, 6}}) {
      QCOMPARE(FrameColourOf(image, framed), frame);
      // The cell's own colours still show inside the frame.
      QVERIFY(image.pixelColor(Grid().Geometry().CellRect(framed).center()) != frame);
    }
    QVERIFY(FrameColourOf(image, {5, 4}) != frame);
    ChooseFromMenu({5, 4}, "Same angle");  // 6 at 180: 6, 19, 40, 69, ...
    QVERIFY(form->Document().CurrentOverlay().numbers.contains(6) && form->Document().CurrentOverlay().numbers.contains(69));
    Click(Control::StartButton);  // Start clears it
    QVERIFY(form->Document().CurrentOverlay().numbers.empty());
  }

  void aLevelsRowFramesItsCellWithoutMovingTheCurrentCell() {
    ChooseFromMenu({4, 4}, "Levels from this number...");  // 1
    LevelsDialog* levels = form->Module<ToolsModule>().Levels();
    QVERIFY(levels && levels->isVisible() && !levels->isModal());
    // From -180 degrees: further back the root of 1 would turn negative.
    QCOMPARE(levels->windowTitle(), "Levels of 1");
    // A header row first; a level of 0 stands at no cell.
    QCOMPARE(levels->TableText().section('\n', 0, 1), "angle\tlevel\tnearest\n-180\t0\t-");
    QCOMPARE(levels->TableText().section('\n', 5, 6), "0\t1\t1\n45\t1.5625\t2");
    const GridCell current = Grid().CurrentCell();
    const int counter = form->Document().Marks().MarkCounter;
    levels->Table()->selectRow(12);  // 360 degrees: 9
    QCOMPARE(form->Document().CurrentOverlay().chosenLevel, 9u);
    const QImage image = Grid().viewport()->grab().toImage();
    QCOMPARE(FrameColourOf(image, {3, 5}), kOverlayFrame.colour);  // 9, down-left of the centre
    QCOMPARE(Grid().CurrentCell(), current);
    QCOMPARE(form->Document().Marks().MarkCounter, counter);
  }

  // On a relabelled square a row frames the cell that shows its number, not the cell of
  // that spiral number; where no cell shows it, the window says so and frames nothing.
  void aLevelsRowFramesTheCellShowingItsNumber_data() {
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("level");
    QTest::newRow("Center up: 90 degrees") << false << 10 << "90\t110.25\t110";
    QTest::newRow("Center down: -90 degrees") << true << 6 << "-90\t90.25\t90";
  }
  void aLevelsRowFramesTheCellShowingItsNumber() {
    QFETCH(bool, down);
    QFETCH(int, row);
    QFETCH(QString, level);
    Edit(Control::SquareSizeEdit)->setText("37");
    Edit(Control::CentreNumberEdit)->setText("100");
    CheckBox(Control::CentreDownBox)->setChecked(down);
    Click(Control::CentreButton);
    form->Module<ToolsModule>().ShowLevels("100");
    LevelsDialog* levels = form->Module<ToolsModule>().Levels();
    QCOMPARE(levels->TableText().section('\n', row + 1, row + 1), level);
    levels->Table()->selectRow(row);
    QVERIFY(form->Document().CurrentOverlay().chosenLevel);
    const std::optional<GridCell> framed = form->Document().CellOfSpiralNumber(*form->Document().CurrentOverlay().chosenLevel);
    QVERIFY(framed);
    QCOMPARE(Cell(framed->col, framed->row), level.section('\t', 2));
    const QImage image = Grid().viewport()->grab().toImage();
    QCOMPARE(FrameColourOf(image, *framed), kOverlayFrame.colour);

    // 9 x 9 counting down from 100 shows 100 to 20: no cell shows 110.
    Edit(Control::SquareSizeEdit)->setText("9");
    CheckBox(Control::CentreDownBox)->setChecked(true);
    Click(Control::CentreButton);
    levels->Table()->clearSelection();
    levels->Table()->selectRow(10);
    QVERIFY(!form->Document().CurrentOverlay().chosenLevel);
    QStringList notes;
    for (const QLabel* label : levels->findChildren<QLabel*>()) notes << label->text();
    QVERIFY(notes.contains("No cell of the square shows 110."));
  }

  void theLevelsWindowSpeaksTheUsersDecimalSeparator() {
    LevelsDialog levels(',');
    levels.SetPrice("2,25");  // root 1.5
    QCOMPARE(levels.TableText().section('\n', 7, 8), "0\t2,25\t2\n45\t3,0625\t3");
    // The columns take the widths of their texts.
    const QTableWidget* table = levels.Table();
    for (int col = 0; col < 2; ++col) {
      QVERIFY(table->columnWidth(col) >= table->fontMetrics().horizontalAdvance(table->item(7, col)->text()));
    }
  }
};

VELMORA_WINDOW_TEST_MAIN(TestCellTools)
#include "tst_cell_tools.moc"
