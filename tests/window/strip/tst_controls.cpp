// Every control of the window driven as a user drives it: clicks on the grid and its
// marks, the spin buttons, the find field, both Clear buttons, Center, Dates and Bonds.

#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include "main/main_window.h"
#include "window_fixture.h"

namespace {

// The rightmost column of an image with dark (text) pixels on it, -1 for none.
int LastInkColumn(const QImage& image) {
  // Columns are scanned from the right edge inwards, so the first dark pixel met already gives the
  // answer. Dark means a lightness under 128 on the scale of 0 to 255; an image without such a
  // pixel falls through to -1.
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y).lightness() < 128) return x;
    }
  }
  return -1;
}

// A spin button is one widget whose upper half steps up and lower half steps down. The points lie
// at a quarter and at three quarters of its height, well away from the dividing line.
QPoint UpHalf(const SpinButton* spin) { return QPoint(spin->width() / 2, spin->height() / 4); }
QPoint DownHalf(const SpinButton* spin) { return QPoint(spin->width() / 2, spin->height() * 3 / 4); }

}  // namespace

// Qt Test runs init before each test function, and before each row of a data-driven one, so no
// marks or field texts carry over. The expected numbers rest on the opening state: a 37 by 37
// square with 1 at its centre (18, 18) and the current cell at (0, 0). Cells are written column
// first, counted from 0.
class TestControls : public WindowFixture {
  Q_OBJECT

 private:
  // The index is the slot in the array of marks, 0 to 3, and is not checked here.
  velmora::Mark Mark(int index) const { return form->Document().Marks().marks[static_cast<std::size_t>(index)]; }

 private slots:
  void init() {
    OpenWindow(false);
  }
  // TakeReports also empties the list, so a test that expects an error has to take its report
  // itself. One left over, or one nobody expected, fails the test here.
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  // The counter names the slot the next click fills. Clicks one to four fill slots 0 to 3 and
  // bring the counter back to 0; the fifth then replaces {1, 1} in slot 0 and leaves the counter
  // at 1.
  void fiveClicksCycleThroughTheFourMarks() {
    const velmora::Mark cells[] = {{1, 1}, {2, 3}, {4, 2}, {5, 5}, {6, 1}};
    for (const auto& cell : cells) ClickCell(cell.col, cell.row);
    QCOMPARE(Mark(0), (velmora::Mark{6, 1}));
    QCOMPARE(Mark(1), (velmora::Mark{2, 3}));
    QCOMPARE(Mark(2), (velmora::Mark{4, 2}));
    QCOMPARE(Mark(3), (velmora::Mark{5, 5}));
    QCOMPARE(form->Document().Marks().MarkCounter, 1);
    // A newly marked cell shows its mark at once.
    const QImage image = Grid().viewport()->grab().toImage();
    // The pixel is taken two in from the corner of the cell marked by the second click, whose
    // colour is pure green.
    QCOMPARE(image.pixelColor(Grid().Geometry().CellRect({2, 3}).bottomRight() - QPoint(2, 2)),
             QColor(0, 255, 0));
  }

  void fourClicksWrapTheCounter() {
    for (int i = 1; i <= 4; ++i) ClickCell(i, i);
    QCOMPARE(Mark(3), (velmora::Mark{4, 4}));
    QCOMPARE(form->Document().Marks().MarkCounter, 0);
  }

  // Two clicks leave the counter at 2. Clearing sets the four marks to {0, 0} but keeps that 2, so
  // the next click fills slot 2 and not slot 0.
  void clearResetsTheMarksButNotTheCounter() {
    ClickCell(3, 3);
    ClickCell(4, 4);
    Click(Control::ClearMarksButton);
    ClickCell(5, 5);
    QCOMPARE(Mark(0), (velmora::Mark{0, 0}));
    QCOMPARE(Mark(1), (velmora::Mark{0, 0}));
    QCOMPARE(Mark(2), (velmora::Mark{5, 5}));
    QCOMPARE(Mark(3), (velmora::Mark{0, 0}));
  }

  // The columns go before the rows. From (36, 36) the current cell is first pushed to (34, 36),
  // which takes slot 1, and then to (34, 34), which takes slot 2; shrinking the rows first would
  // leave (36, 34) in slot 1.
  void shrinkingMovesTheCurrentCellAndMarksTwice() {
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);  // (36, 36), a mark
    QCOMPARE(Grid().CurrentCell(), (GridCell{36, 36}));
    QTest::mouseClick(Spin(Control::SquareSizeSpin), Qt::LeftButton, {}, DownHalf(Spin(Control::SquareSizeSpin)));
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "35");
    QCOMPARE(Grid().ColCount(), 35);
    QCOMPARE(Mark(1), (velmora::Mark{34, 36}));
    QCOMPARE(Mark(2), (velmora::Mark{34, 34}));
    QCOMPARE(Grid().CurrentCell(), (GridCell{34, 34}));
  }

  // Moving the current cell by key marks the cell it arrives at, just as a click does: from (0,
  // 0), Right marks (1, 0) and Down then marks (1, 1).
  void keyboardMovesMark() {
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Right);
    QTest::keyClick(&Grid(), Qt::Key_Down);
    QCOMPARE(Mark(0), (velmora::Mark{1, 0}));
    QCOMPARE(Mark(1), (velmora::Mark{1, 1}));
  }

  // A step checks just the bound it moves towards: 18 going down, 65 going up. A typed 10
  // therefore goes up to 11, still under the minimum, but down to 18, since 9 is too small; a
  // typed 100 goes down to 99 but up to 65.
  void cellSizeSpinBounds_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("to");
    QTest::newRow("down from 19") << "19" << false << "18";
    QTest::newRow("down from 18") << "18" << false << "18";
    QTest::newRow("up from 64") << "64" << true << "65";
    QTest::newRow("up from 65") << "65" << true << "65";
    QTest::newRow("down from typed 10") << "10" << false << "18";
    QTest::newRow("up from typed 10") << "10" << true << "11";
    QTest::newRow("up from typed 100") << "100" << true << "65";
    QTest::newRow("down from typed 100") << "100" << false << "99";
  }
  void cellSizeSpinBounds() {
    QFETCH(QString, from);
    QFETCH(bool, up);
    QFETCH(QString, to);
    Edit(Control::CellSizeEdit)->setText(from);
    QTest::mouseClick(Spin(Control::CellSizeSpin), Qt::LeftButton, {}, up ? UpHalf(Spin(Control::CellSizeSpin)) : DownHalf(Spin(Control::CellSizeSpin)));
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), to);
    // The grid takes the same width as the field shows, even for the results 11 and 99 that lie
    // outside the bounds.
    QCOMPARE(Grid().DefaultColWidth(), to.toInt());
  }

  void sizeSpinStepsByTwoWithoutBounds() {
    QTest::mouseClick(Spin(Control::SquareSizeSpin), Qt::LeftButton, {}, UpHalf(Spin(Control::SquareSizeSpin)));
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "39");
    // The centre of an odd square is at half its size rounded down, so at 39 the number 1 moves to
    // (19, 19).
    QCOMPARE(Cell(19, 19), "1");
    Edit(Control::SquareSizeEdit)->setText("3");
    QTest::mouseClick(Spin(Control::SquareSizeSpin), Qt::LeftButton, {}, DownHalf(Spin(Control::SquareSizeSpin)));
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "1");
    QCOMPARE(Grid().ColCount(), 1);
    QCOMPARE(Cell(0, 0), "1");
    // Stepping from 3 to 1 raises this report, yet the field and the grid have both reached size 1
    // by then.
    QCOMPARE(TakeReports(), QStringList{"List index out of bounds (-1)"});
  }

  // The field reads as year, point, month and day. The count is the second date less the first: 31
  // December 2002 lies 1012 days after 24 March 2000, the first date the window opens with, so one
  // day more gives 1013.
  void secondDateSpinCrossesTheYearEnd() {
    Edit(Control::SecondDateEdit)->setText("2002.1231");
    QTest::mouseClick(Spin(Control::SecondDateSpin), Qt::LeftButton, {}, UpHalf(Spin(Control::SecondDateSpin)));
    QCOMPARE(Edit(Control::SecondDateEdit)->text(), "2003.0101");
    QCOMPARE(Label(Control::DayCountLabel)->text(), "1013");
    QTest::mouseClick(Spin(Control::SecondDateSpin), Qt::LeftButton, {}, DownHalf(Spin(Control::SecondDateSpin)));
    QCOMPARE(Edit(Control::SecondDateEdit)->text(), "2002.1231");
    QCOMPARE(Label(Control::DayCountLabel)->text(), "1012");
  }

  // The date is parsed as a floating point number and the cell size as an integer, hence the two
  // wordings. A text that does not parse stays in its field as typed.
  void spinErrorsChangeNothing() {
    Edit(Control::SecondDateEdit)->setText("soon");
    QTest::mouseClick(Spin(Control::SecondDateSpin), Qt::LeftButton, {}, UpHalf(Spin(Control::SecondDateSpin)));
    QCOMPARE(Edit(Control::SecondDateEdit)->text(), "soon");
    QCOMPARE(TakeReports(), QStringList{"'soon' is not a valid floating point value."});
    Edit(Control::CellSizeEdit)->setText("big");
    QTest::mouseClick(Spin(Control::CellSizeSpin), Qt::LeftButton, {}, UpHalf(Spin(Control::CellSizeSpin)));
    QCOMPARE(Edit(Control::CellSizeEdit)->text(), "big");
    QCOMPARE(TakeReports(), QStringList{"'big' is not a valid integer value."});
  }

  // A held spin button whose step fails reports once and steps no more.
  void holdingAFailingSpin_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("sizeAfter");
    QTest::addColumn<QString>("report");
    QTest::newRow("not an integer") << "abc" << true << "abc" << "'abc' is not a valid integer value.";
    // Here the hold makes several good steps first, 9, 7, 5, 3 and 1, and the report comes on
    // reaching 1. Any further step would change the field or add a second report.
    QTest::newRow("down below 2") << "9" << false << "1" << "List index out of bounds (-1)";
    // The new size is written to the field before it is refused, so 10003 stays there.
    QTest::newRow("up past the limit") << "10001" << true << "10003"
                                       << "Square size 10003 is too large: the largest is 10001.";
  }
  void holdingAFailingSpin() {
    QFETCH(QString, size);
    QFETCH(bool, up);
    QFETCH(QString, sizeAfter);
    QFETCH(QString, report);
    Edit(Control::SquareSizeEdit)->setText(size);
    SpinButton* spin = Spin(Control::SquareSizeSpin);
    const QPoint half = up ? UpHalf(spin) : DownHalf(spin);
    QTest::mousePress(spin, Qt::LeftButton, {}, half);
    // The wait runs the event loop, which lets the held button repeat. It has to be long enough
    // for the four steps from 9 down to 1.
    QTest::qWait(1500);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, half);
    // A repeat that outlived the release would show up in this pause, as another step or another
    // report.
    QTest::qWait(300);
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), sizeAfter);
    QCOMPARE(TakeReports(), QStringList{report});
  }

  void aSpinWithTheFocusStepsByKey() {
    Spin(Control::SquareSizeSpin)->setFocus();
    QTest::keyClick(Spin(Control::SquareSizeSpin), Qt::Key_Up);
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "39");
    QCOMPARE(Grid().ColCount(), 39);
    QTest::keyClick(Spin(Control::SquareSizeSpin), Qt::Key_Down);
    QTest::keyClick(Spin(Control::SquareSizeSpin), Qt::Key_Down);
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "35");
  }

  void theDayCountLabelGrowsWithItsCaption() {
    // 1 January 1900 lies 36607 days before the first date, 24 March 2000, which gives a caption
    // of six characters with its minus sign.
    Edit(Control::SecondDateEdit)->setText("1900.0101");
    Click(Control::StartButton);
    QCOMPARE(Label(Control::DayCountLabel)->text(), "-36607");
    QCOMPARE(Label(Control::DayCountLabel)->pos(), QPoint(368, 40));
    QVERIFY(Label(Control::DayCountLabel)->width() >= Label(Control::DayCountLabel)->fontMetrics().horizontalAdvance("-36607"));
    // Its rightmost ink is where a label with room to spare has it: the final 7 is whole.
    QLabel roomy("-36607");
    roomy.setFont(Label(Control::DayCountLabel)->font());
    roomy.resize(200, 13);
    const int roomyInk = LastInkColumn(roomy.grab().toImage());
    // Without this check two blank images would both give -1 and pass as equal.
    QVERIFY(roomyInk > 0);
    QCOMPARE(LastInkColumn(Label(Control::DayCountLabel)->grab().toImage()), roomyInk);
  }

  void checkBoxIndicatorsKeepTheirOwnColour() {
    QCheckBox* down = CheckBox(Control::CentreDownBox);  // red behind its caption
    QStyleOptionButton option;
    // The style needs the box's own rectangle, state and palette to work out where the indicator
    // lies.
    option.initFrom(down);
    const QRect indicator = down->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, down);
    const QImage image = down->grab().toImage();
    QCOMPARE(image.pixelColor(indicator.center()), down->palette().color(QPalette::Base));
    // Two pixels in from the right edge is clear of the indicator, so this samples the background
    // behind the caption.
    QCOMPARE(image.pixelColor(down->width() - 2, down->height() / 2), QColor(255, 0, 0));
  }

  // No control of the strip is cut: each lies wholly above the grid's top edge, and a
  // check box's indicator lies wholly inside the box.
  void noControlOfTheStripReachesUnderTheGrid() {
    const QRect grid = Grid().geometry();
    for (const ControlRow& row : kControlTable) {
      QWidget* widget = form->ControlAs<QWidget>(row.role);
      // The grid would intersect itself, so its row has to be left out.
      if (row.kind == ControlKind::GridView || row.kind == ControlKind::GroupBox) continue;
      // Both rectangles must be in the coordinates of the grid's parent before they are compared,
      // since a control's own position is relative to whatever widget holds it.
      const QRect onWindow(widget->mapTo(Grid().parentWidget(), QPoint(0, 0)), widget->size());
      QVERIFY2(!onWindow.intersects(grid), row.objectName);
      if (row.kind != ControlKind::CheckBox) continue;
      QStyleOptionButton option;
      option.initFrom(widget);
      const QRect indicator = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget);
      QVERIFY2(widget->rect().contains(indicator), row.objectName);
    }
  }

  void typingInTheFindFieldStartsOnEveryKeystroke() {
    // Start writes "0" into "Center #": each keystroke's Start shows there.
    QLineEdit* centre = Edit(Control::CentreNumberEdit);
    centre->setText("5");
    Edit(Control::FindNumberEdit)->setText("");  // the program's own change: no Start
    QCOMPARE(centre->text(), "5");
    for (Qt::Key key : {Qt::Key_2, Qt::Key_5, Qt::Key_Backspace}) {
      // The 5 is put back before each key, so that a 0 afterwards can come from that key's Start
      // alone.
      centre->setText("5");
      QTest::keyClick(Edit(Control::FindNumberEdit), key);
      QCOMPARE(centre->text(), "0");
    }
    const QImage image = Grid().viewport()->grab().toImage();  // 2 is found now
    // The keys leave the field at 2, 25 and then 2 again. The number 2 lies directly left of the
    // centre, at (17, 18).
    QCOMPARE(image.pixelColor(Grid().Geometry().CellRect({17, 18}).bottomRight() - QPoint(2, 2)),
             QColor(0, 255, 0));
  }

  void bondsThenClearOrTypingRestoresTheSpiral() {
    Click(Control::BondsButton);
    QCOMPARE(Cell(18, 18), "10503");
    Click(Control::BondsButton);
    QCOMPARE(Cell(18, 18), "43309");  // presses compound
    Click(Control::ClearButton);
    QCOMPARE(Cell(18, 18), "1");
    Click(Control::BondsButton);
    QTest::keyClicks(Edit(Control::FindNumberEdit), "7");
    QCOMPARE(Cell(18, 18), "1");
    // The 35 by 35 square inside ends at 1225, and the outermost ring needs 36 more numbers to
    // reach the top left corner: 1261.
    QCOMPARE(Cell(0, 0), "1261");
  }

  void bondsThroughTheButton() {
    Edit(Control::BondQuoteEdit)->setText("105");
    CheckBox(Control::BondsDownBox)->setChecked(true);
    Click(Control::BondsButton);
    // The short quote is filled out with zeros in the field itself, and the centre takes the
    // filled-out value.
    QCOMPARE(Edit(Control::BondQuoteEdit)->text(), "10500");
    QCOMPARE(Cell(18, 18), "10500");
    QCOMPARE(Cell(17, 18), "10431");
    Edit(Control::BondQuoteEdit)->setText("7");
    Click(Control::BondsButton);
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
    // The field is rewritten before the run fails, so 7 has become 700 while the square keeps its
    // earlier numbers.
    QCOMPARE(Edit(Control::BondQuoteEdit)->text(), "700");
    QCOMPARE(Cell(18, 18), "10500");
  }

  void centerThroughTheButton() {
    Edit(Control::CentreNumberEdit)->setText("1553");
    Click(Control::CentreButton);
    QCOMPARE(Cell(18, 18), "1553");
    // The corner is 1260 places after the centre, so counting up gives 1553 + 1260 = 2813.
    QCOMPARE(Cell(0, 0), "2813");
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), "1553");
    CheckBox(Control::CentreDownBox)->setChecked(true);
    Click(Control::CentreButton);
    QCOMPARE(Cell(17, 18), "1552");
    // The spiral ends in the bottom left corner, 37 * 37 - 1 = 1368 places from the centre;
    // counting down gives 1553 - 1368 = 185.
    QCOMPARE(Cell(0, 36), "185");
    Edit(Control::CentreNumberEdit)->setText("x");
    Click(Control::CentreButton);
    QCOMPARE(TakeReports(), QStringList{"'x' is not a valid floating point value."});
    QCOMPARE(Cell(17, 18), "1552");  // nothing changed
  }

  void datesThroughTheButton() {
    CheckBox(Control::WeeksBox)->setChecked(true);
    Click(Control::DatesButton);
    QCOMPARE(Cell(18, 18), "032400");
    // Cells read as month, day and year. The corner is 1260 weeks, or 8820 days, after 24 March
    // 2000: 17 May 2024. Counted in days below, the same corner is 5 September 2003.
    QCOMPARE(Cell(0, 0), "051724");
    CheckBox(Control::WeeksBox)->setChecked(false);
    CheckBox(Control::DaysBox)->setChecked(false);  // neither box: days
    Click(Control::DatesButton);
    QCOMPARE(Cell(0, 0), "090503");
  }
  // Enter in a field runs the action that reads it.
  void enterInAFieldRunsItsAction() {
    Edit(Control::SquareSizeEdit)->setText("9");
    QTest::keyClick(Edit(Control::SquareSizeEdit), Qt::Key_Return);
    QCOMPARE(Grid().ColCount(), 9);
    Edit(Control::CentreNumberEdit)->setText("100");
    QTest::keyClick(Edit(Control::CentreNumberEdit), Qt::Key_Enter);
    QCOMPARE(Cell(4, 4), "100");
    const QString centred = Cell(4, 4);
    QTest::keyClick(Edit(Control::BondQuoteEdit), Qt::Key_Return);
    // Bonds works on the numbers already in the square, so both runs compared here must start from
    // the same centred one.
    Click(Control::CentreButton);  // the same square again, then the Bonds button
    Click(Control::BondsButton);
    const QString byButton = Cell(4, 4);
    // If Bonds changed nothing, the last comparison would pass even with a dead Enter key.
    QVERIFY(byButton != centred);
    Click(Control::CentreButton);
    QTest::keyClick(Edit(Control::BondQuoteEdit), Qt::Key_Return);
    QCOMPARE(Cell(4, 4), byButton);
  }

  // A click gives a spin button the focus, so that Up and Down then step it.
  void aClickedSpinButtonTakesTheKeys() {
    SpinButton* spin = Spin(Control::SquareSizeSpin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, UpHalf(spin));
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "39");
    QVERIFY(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(Edit(Control::SquareSizeEdit)->text(), "37");
  }

  // The arrow keys leave the focus on a button; Tab moves it on.
  void arrowKeysKeepTheFocusOnAButton() {
    QPushButton* centre = Button(Control::CentreButton);
    centre->setFocus();
    // hasFocus holds only in the active window, so the window has to be activated before the keys
    // are tried.
    QApplication::setActiveWindow(form.get());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
      QTest::keyClick(centre, key);
      QVERIFY(centre->hasFocus());
    }
  }

  // Shift+F1 shows the current cell's tool tip without the mouse.
  void shiftF1ShowsTheCurrentCellsToolTip() {
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Right);
    QTest::keyClick(&Grid(), Qt::Key_F1, Qt::ShiftModifier);
    // The tip may appear after the key event has been handled, so this polls for it instead of
    // checking once.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains("Spiral number: " + QString::number(form->Document().SpiralNumberAt(Grid().CurrentCell()))));
  }
};

VELMORA_WINDOW_TEST_MAIN(TestControls)
#include "tst_controls.moc"
