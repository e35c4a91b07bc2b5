// Every control of the window driven as a user drives it: clicks on the grid and its
// marks, the spin buttons, the find field, both Clear buttons, Center, Dates and Bonds.

#include <QStyleOptionButton>
#include <QTest>

#include "form1.h"
#include "window_test_main.h"

namespace {

QPoint CellCentre(const TForm1& form, std::int32_t col, std::int32_t row) {
  return form.StringGrid1->Geometry().CellRect({col, row}).center();
}

// The rightmost column of an image with dark (text) pixels on it, -1 for none.
int LastInkColumn(const QImage& image) {
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y).lightness() < 128) return x;
    }
  }
  return -1;
}

QPoint UpHalf(const SpinButton* spin) { return QPoint(spin->width() / 2, spin->height() / 4); }
QPoint DownHalf(const SpinButton* spin) { return QPoint(spin->width() / 2, spin->height() * 3 / 4); }

}  // namespace

class TestControls : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  void ClickCell(std::int32_t col, std::int32_t row) {
    QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, {}, CellCentre(*form, col, row));
  }
  QString Cell(std::int32_t col, std::int32_t row) const {
    return QString::fromStdString(std::string(form->StringGrid1->Cells().CellText(col, row)));
  }
  velmora::Mark Mark(int index) const { return form->Marks().marks[static_cast<std::size_t>(index)]; }

 private slots:
  void init() {
    form = std::make_unique<TForm1>();
    form->resize(1016, 660);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TakeReports();
  }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  void fiveClicksCycleThroughTheFourMarks() {
    const velmora::Mark cells[] = {{1, 1}, {2, 3}, {4, 2}, {5, 5}, {6, 1}};
    for (const auto& cell : cells) ClickCell(cell.col, cell.row);
    QCOMPARE(Mark(0), (velmora::Mark{6, 1}));
    QCOMPARE(Mark(1), (velmora::Mark{2, 3}));
    QCOMPARE(Mark(2), (velmora::Mark{4, 2}));
    QCOMPARE(Mark(3), (velmora::Mark{5, 5}));
    QCOMPARE(form->Marks().MarkCounter, 1);
    // A newly marked cell shows its mark at once.
    const QImage image = form->StringGrid1->viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(form->StringGrid1->Geometry().CellRect({2, 3}).bottomRight() - QPoint(2, 2)),
             QColor(0, 255, 0));
  }

  void fourClicksWrapTheCounter() {
    for (int i = 1; i <= 4; ++i) ClickCell(i, i);
    QCOMPARE(Mark(3), (velmora::Mark{4, 4}));
    QCOMPARE(form->Marks().MarkCounter, 0);
  }

  void clearResetsTheMarksButNotTheCounter() {
    ClickCell(3, 3);
    ClickCell(4, 4);
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ClickCell(5, 5);
    QCOMPARE(Mark(0), (velmora::Mark{0, 0}));
    QCOMPARE(Mark(1), (velmora::Mark{0, 0}));
    QCOMPARE(Mark(2), (velmora::Mark{5, 5}));
    QCOMPARE(Mark(3), (velmora::Mark{0, 0}));
  }

  void shrinkingMovesTheCurrentCellAndMarksTwice() {
    form->StringGrid1->setFocus();
    QTest::keyClick(form->StringGrid1, Qt::Key_End, Qt::ControlModifier);  // (36, 36), a mark
    QCOMPARE(form->StringGrid1->CurrentCell(), (GridCell{36, 36}));
    QTest::mouseClick(form->SpinButton1, Qt::LeftButton, {}, DownHalf(form->SpinButton1));
    QCOMPARE(form->Edit6->text(), "35");
    QCOMPARE(form->StringGrid1->ColCount(), 35);
    QCOMPARE(Mark(1), (velmora::Mark{34, 36}));
    QCOMPARE(Mark(2), (velmora::Mark{34, 34}));
    QCOMPARE(form->StringGrid1->CurrentCell(), (GridCell{34, 34}));
  }

  void keyboardMovesMark() {
    form->StringGrid1->setFocus();
    QTest::keyClick(form->StringGrid1, Qt::Key_Right);
    QTest::keyClick(form->StringGrid1, Qt::Key_Down);
    QCOMPARE(Mark(0), (velmora::Mark{1, 0}));
    QCOMPARE(Mark(1), (velmora::Mark{1, 1}));
  }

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
    form->Edit10->setText(from);
    QTest::mouseClick(form->SpinButton3, Qt::LeftButton, {}, up ? UpHalf(form->SpinButton3) : DownHalf(form->SpinButton3));
    QCOMPARE(form->Edit10->text(), to);
    QCOMPARE(form->StringGrid1->DefaultColWidth(), to.toInt());
  }

  void sizeSpinStepsByTwoWithoutBounds() {
    QTest::mouseClick(form->SpinButton1, Qt::LeftButton, {}, UpHalf(form->SpinButton1));
    QCOMPARE(form->Edit6->text(), "39");
    QCOMPARE(Cell(19, 19), "1");
    form->Edit6->setText("3");
    QTest::mouseClick(form->SpinButton1, Qt::LeftButton, {}, DownHalf(form->SpinButton1));
    QCOMPARE(form->Edit6->text(), "1");
    QCOMPARE(form->StringGrid1->ColCount(), 1);
    QCOMPARE(Cell(0, 0), "1");
    QCOMPARE(TakeReports(), QStringList{"List index out of bounds (-1)"});
  }

  void secondDateSpinCrossesTheYearEnd() {
    form->Edit5->setText("2002.1231");
    QTest::mouseClick(form->SpinButton2, Qt::LeftButton, {}, UpHalf(form->SpinButton2));
    QCOMPARE(form->Edit5->text(), "2003.0101");
    QCOMPARE(form->Label10->text(), "1013");
    QTest::mouseClick(form->SpinButton2, Qt::LeftButton, {}, DownHalf(form->SpinButton2));
    QCOMPARE(form->Edit5->text(), "2002.1231");
    QCOMPARE(form->Label10->text(), "1012");
  }

  void spinErrorsChangeNothing() {
    form->Edit5->setText("soon");
    QTest::mouseClick(form->SpinButton2, Qt::LeftButton, {}, UpHalf(form->SpinButton2));
    QCOMPARE(form->Edit5->text(), "soon");
    QCOMPARE(TakeReports(), QStringList{"'soon' is not a valid floating point value."});
    form->Edit10->setText("big");
    QTest::mouseClick(form->SpinButton3, Qt::LeftButton, {}, UpHalf(form->SpinButton3));
    QCOMPARE(form->Edit10->text(), "big");
    QCOMPARE(TakeReports(), QStringList{"'big' is not a valid integer value."});
  }

  // A held spin button whose step fails reports once and steps no more.
  void holdingAFailingSpin_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("sizeAfter");
    QTest::addColumn<QString>("report");
    QTest::newRow("not an integer") << "abc" << true << "abc" << "'abc' is not a valid integer value.";
    QTest::newRow("down below 2") << "9" << false << "1" << "List index out of bounds (-1)";
    QTest::newRow("up past the limit") << "10001" << true << "10003"
                                       << "Square size 10003 is too large: the largest is 10001.";
  }
  void holdingAFailingSpin() {
    QFETCH(QString, size);
    QFETCH(bool, up);
    QFETCH(QString, sizeAfter);
    QFETCH(QString, report);
    form->Edit6->setText(size);
    SpinButton* spin = form->SpinButton1;
    const QPoint half = up ? UpHalf(spin) : DownHalf(spin);
    QTest::mousePress(spin, Qt::LeftButton, {}, half);
    QTest::qWait(1500);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, half);
    QTest::qWait(300);
    QCOMPARE(form->Edit6->text(), sizeAfter);
    QCOMPARE(TakeReports(), QStringList{report});
  }

  void aSpinWithTheFocusStepsByKey() {
    form->SpinButton1->setFocus();
    QTest::keyClick(form->SpinButton1, Qt::Key_Up);
    QCOMPARE(form->Edit6->text(), "39");
    QCOMPARE(form->StringGrid1->ColCount(), 39);
    QTest::keyClick(form->SpinButton1, Qt::Key_Down);
    QTest::keyClick(form->SpinButton1, Qt::Key_Down);
    QCOMPARE(form->Edit6->text(), "35");
  }

  void theDayCountLabelGrowsWithItsCaption() {
    form->Edit5->setText("1900.0101");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->Label10->text(), "-36607");
    QCOMPARE(form->Label10->pos(), QPoint(368, 40));
    QVERIFY(form->Label10->width() >= form->Label10->fontMetrics().horizontalAdvance("-36607"));
    // Its rightmost ink is where a label with room to spare has it: the final 7 is whole.
    QLabel roomy("-36607");
    roomy.setFont(form->Label10->font());
    roomy.resize(200, 13);
    const int roomyInk = LastInkColumn(roomy.grab().toImage());
    QVERIFY(roomyInk > 0);
    QCOMPARE(LastInkColumn(form->Label10->grab().toImage()), roomyInk);
  }

  void checkBoxIndicatorsKeepTheirOwnColour() {
    QCheckBox* down = form->CheckBox3;  // red behind its caption
    QStyleOptionButton option;
    option.initFrom(down);
    const QRect indicator = down->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, down);
    const QImage image = down->grab().toImage();
    QCOMPARE(image.pixelColor(indicator.center()), down->palette().color(QPalette::Base));
    QCOMPARE(image.pixelColor(down->width() - 2, down->height() / 2), QColor(255, 0, 0));
  }

  void typingInTheFindFieldStartsOncePerKeystroke() {
    int starts = 0;
    connect(form->Button1, &QPushButton::clicked, this, [&] { ++starts; });
    form->Edit1->setText("");  // the program's own change: no Start
    QCOMPARE(starts, 0);
    QTest::keyClicks(form->Edit1, "25");
    QCOMPARE(starts, 2);
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(starts, 3);
    const QImage image = form->StringGrid1->viewport()->grab().toImage();  // 2 is found now
    QCOMPARE(image.pixelColor(form->StringGrid1->Geometry().CellRect({17, 18}).bottomRight() - QPoint(2, 2)),
             QColor(0, 255, 0));
  }

  void bondsThenClearOrTypingRestoresTheSpiral() {
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(Cell(18, 18), "10503");
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(Cell(18, 18), "43309");  // presses compound
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QCOMPARE(Cell(18, 18), "1");
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QTest::keyClicks(form->Edit1, "7");
    QCOMPARE(Cell(18, 18), "1");
    QCOMPARE(Cell(0, 0), "1261");
  }

  void bondsThroughTheButton() {
    form->Edit9->setText("105");
    form->CheckBox1->setChecked(true);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(form->Edit9->text(), "10500");
    QCOMPARE(Cell(18, 18), "10500");
    QCOMPARE(Cell(17, 18), "10431");
    form->Edit9->setText("7");
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(form->Edit9->text(), "700");
    QCOMPARE(Cell(18, 18), "10500");
  }

  void centerThroughTheButton() {
    form->Edit7->setText("1553");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(Cell(18, 18), "1553");
    QCOMPARE(Cell(0, 0), "2813");
    QCOMPARE(form->Edit7->text(), "1553");
    form->CheckBox3->setChecked(true);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(Cell(17, 18), "1552");
    QCOMPARE(Cell(0, 36), "185");
    form->Edit7->setText("x");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(TakeReports(), QStringList{"'x' is not a valid floating point value."});
    QCOMPARE(Cell(17, 18), "1552");  // nothing changed
  }

  void datesThroughTheButton() {
    form->CheckBox5->setChecked(true);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(Cell(18, 18), "032400");
    QCOMPARE(Cell(0, 0), "051724");
    form->CheckBox5->setChecked(false);
    form->CheckBox4->setChecked(false);  // neither box: days
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(Cell(0, 0), "090503");
  }
};

VELMORA_WINDOW_TEST_MAIN(TestControls)
#include "tst_controls.moc"
