// Undo and Redo as the user meets them in the window: Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y)
// from the grid, the Edit menu naming the step, and the title's modified mark following
// the undo history, the wheel's choices included.

#include <QSpinBox>

#include "window_fixture.h"

class TestUndo : public WindowFixture {
  Q_OBJECT

  QStringList AllCells() const {
    QStringList cells;
    for (std::int32_t col = 0; col < Grid().ColCount(); ++col) {
      for (std::int32_t row = 0; row < Grid().RowCount(); ++row) cells << Cell(col, row);
    }
    return cells;
  }

 private slots:
  void init() { OpenWindow(); }
  void cleanup() {
    form->Document().UndoStack()->setClean();
    QVERIFY(TakeReports().isEmpty());
  }

  void ctrlZTakesCenterBackFromASquareOfDates() {
    Click(Control::DatesButton);
    const QStringList dates = AllCells();
    Edit(Control::CentreNumberEdit)->setText("100");
    Click(Control::CentreButton);
    const QStringList centred = AllCells();
    QVERIFY(centred != dates);
    QCOMPARE(form->Action(Command::Undo)->text(), "&Undo Center on 100");
    QVERIFY(form->isWindowModified());

    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(AllCells(), dates);
    QCOMPARE(form->Action(Command::Redo)->text(), "&Redo Center on 100");
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(AllCells(), centred);
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(AllCells(), centred);
  }

  // Undoing back to the state the window opened in (or was saved in) clears the mark.
  void theWheelsRingsMarkTheWindowChangedUntilUndone() {
    form->Action(Command::Wheel)->trigger();
    QVERIFY(!form->isWindowModified());
    auto* rings = form->Module<WheelModule>().Panel()->findChild<QSpinBox*>();
    rings->setValue(rings->value() + 1);
    QVERIFY(form->isWindowModified());
    QCOMPARE(form->Module<WheelModule>().View()->Rings(), rings->value());
    form->Action(Command::Undo)->trigger();
    QVERIFY(!form->isWindowModified());
    QCOMPARE(form->Module<WheelModule>().View()->Rings(), rings->value());  // the panel shows the choice undone
    QVERIFY(!form->Action(Command::Undo)->isEnabled());
    QCOMPARE(form->Action(Command::Undo)->text(), "&Undo");
  }
};

VELMORA_WINDOW_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
