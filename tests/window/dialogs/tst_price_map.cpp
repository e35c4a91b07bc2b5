// The price map in the window: setting it, Prices, the inspector and the levels window in
// the map's prices, the workspace, and the scale offered for a price typed with many
// digits.

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

#include "dialogs/levels_dialog.h"
#include "main/main_window.h"
#include "dialogs/price_map_dialog.h"
#include "window_fixture.h"

class TestPriceMap : public WindowFixture {
  Q_OBJECT

 private:
  // Tools > Price map, filled in and confirmed with OK; the question whether to relabel
  // the square, where one is asked, answered with relabel.
  void SetMapThroughTheDialog(const QString& start, const QString& increment, int notation,
                              QMessageBox::StandardButton relabel = QMessageBox::No) {
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<PriceMapDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
      fields[0]->setText(start);
      fields[1]->setText(increment);
      dialog->findChild<QComboBox*>()->setCurrentIndex(notation);
      dialog->accept();
      if (dialog->isVisible()) {
        dialog->reject();  // a map that does not read: its box, then Cancel
        return;
      }
      QTimer::singleShot(0, [relabel] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(relabel)->click();
      });
    });
    form->Action(Command::PriceMap)->trigger();
  }
  // Answers the next message box with the button.
  static void AnswerNextBox(QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      box->button(answer)->click();
    });
  }

 private slots:
  void init() { OpenWindowOnNineSquare(); }
  void cleanup() { QVERIFY(TakeReports().isEmpty()); }

  void pricesShowTheMapsPricesAndTheToolsSpeakThem() {
    SetMapThroughTheDialog("1.0850", "0.0001", 0);
    form->Action(Command::Prices)->trigger();
    QCOMPARE(Cell(4, 4), "1.0850");  // the centre
    QCOMPARE(Cell(3, 4), "1.0851");  // left of it
    QCOMPARE(Cell(0, 8), "1.0930");  // 81, the last
    QVERIFY(ToolTipAt({3, 4}).startsWith("Text: 1.0851\nPrice on the map: 1.0851\nSpiral number: 2\n"));
    QVERIFY(!ToolTipAt({3, 4}).contains("Root angle"));
    QCOMPARE(form->PageTitle(), "Velmora square 9 x 9, prices from 1.0850, 0.0001 a number");
    // The levels window takes the cell's price and gives the map's prices; a row frames
    // the cell that shows its price.
    Grid().Select({3, 4}, {3, 4}, {3, 4});
    form->Action(Command::Levels)->trigger();
    LevelsDialog* levels = form->Module<ToolsModule>().Levels();
    QCOMPARE(levels->windowTitle(), "Levels of 1.0851");
    QTableWidget* table = levels->Table();
    const auto rowOf = [table](const QString& angle) {
      for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == angle) return row;
      }
      return -1;
    };
    QCOMPARE(table->item(rowOf("0"), 1)->text(), "1.0851");
    QCOMPARE(table->item(rowOf("0"), 2)->text(), "2");
    // The price's own levels, counted in increments from zero: 1.0851 is 10851 of them, and
    // (sqrt 10851 + 0.25)^2 = 10903.15 is 1.0903, at number 54 on a map from 1.0850.
    QCOMPARE(table->item(rowOf("45"), 1)->text(), "1.0903");
    QCOMPARE(table->item(rowOf("45"), 2)->text(), "54");
    QCOMPARE(table->item(rowOf("-45"), 2)->text(), "-");  // 1.0799, before the map's first cell
    table->selectRow(rowOf("45"));
    QCOMPARE(form->Document().CurrentOverlay().chosenLevel, std::optional<std::uint64_t>(54));  // the cell that shows 1.0903
    levels->close();
  }

  // Center # with a decimal price centres on a whole number: the status bar says where
  // prices go, whether Center is clicked or Enter pressed.
  void aDecimalCentrePointsToThePriceMap() {
    Edit(Control::CentreNumberEdit)->setText("1.0850");
    Click(Control::CentreButton);
    QCOMPARE(Cell(4, 4), "1");
    QCOMPARE(form->statusBar()->currentMessage(),
             "Center # takes whole numbers: 1.0850 centred the square on 1. For a price such as 1.0850, set Tools > "
             "Price map, then Tools > Relabel as prices.");
    form->statusBar()->clearMessage();
    Edit(Control::CentreNumberEdit)->setText("12");
    QTest::keyClick(Edit(Control::CentreNumberEdit), Qt::Key_Return);
    QCOMPARE(form->statusBar()->currentMessage(), "");
  }

  void sixtyFourthsFromATickStart() {
    SetMapThroughTheDialog("99-03+", "0-00+", 2);
    form->Action(Command::Prices)->trigger();
    QCOMPARE(Cell(4, 4), "99-03+");
    QCOMPARE(Cell(3, 4), "99-04");
    QCOMPARE(Cell(3, 3), "99-04+");
    QVERIFY(ToolTipAt({3, 4}).contains("Price on the map: 99-04\n"));
  }

  void aBadMapGivesOneBoxAndChangesNothing() {
    SetMapThroughTheDialog("1.0850", "0.0001", 0);
    form->Action(Command::Prices)->trigger();
    const QStringList before = {Cell(4, 4), Cell(3, 4)};
    SetMapThroughTheDialog("1.0850", "0", 0);
    QCOMPARE(TakeReports(), QStringList{"The increment cannot be 0."});
    SetMapThroughTheDialog("99.01", "0-01", 1);
    QCOMPARE(TakeReports(), QStringList{"Start 99.01 is not a whole number of 32nds."});
    QCOMPARE(form->Document().PriceMapSet()->increment, "0.0001");
    QCOMPARE((QStringList{Cell(4, 4), Cell(3, 4)}), before);
    // Prices without a map says so.
    form->Document().SetPriceMap(std::nullopt);
    form->Action(Command::Prices)->trigger();
    QCOMPARE(TakeReports(), QStringList{"There is no price map to relabel with: set one with Tools > Price map."});
  }

  void theMapAndItsPricesComeBackWithTheWorkspace() {
    SetMapThroughTheDialog("99-03+", "0-00+", 2);
    form->Action(Command::Prices)->trigger();
    SetMapThroughTheDialog("1.0850", "0.0001", 0);  // a later map relabels a square of prices at once
    QCOMPARE(Cell(4, 4), "1.0850");
    QCOMPARE(form->Document().CellShowing(6), form->Document().CellOfSpiralNumber(6));  // found by its price
    const QStringList cells = {Cell(4, 4), Cell(3, 4)};
    QTemporaryDir dir;
    const QString path = dir.filePath("prices.velmora");
    form->SaveWorkspace(path);
    const Workspace saved = form->CurrentWorkspace();
    OpenWindow(false);
    form->OpenWorkspace(path);
    QCOMPARE((QStringList{Cell(4, 4), Cell(3, 4)}), cells);
    QCOMPARE(form->CurrentWorkspace(), saved);
    QCOMPARE(form->Document().PriceMapSet()->start, "1.0850");
  }

  // "Centre on price": the price becomes the start; a price with many digits or few
  // before the point is first offered the usual scale.
  void centreOnPriceOffersTheScale() {
    PriceMapDialog dialog(std::nullopt, '.', 201, form.get());  // holds number 10850
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    fields[2]->setText("4820.5");
    dialog.CentreOnPrice();  // 5 significant digits, 4 before the point: no question
    QCOMPARE(dialog.Map().start, "4820.5");
    fields[2]->setText("1.0850");
    AnswerNextBox(QMessageBox::Yes);
    dialog.CentreOnPrice();
    QCOMPARE(dialog.Map().start, "0.0001");
    QCOMPARE(dialog.Map().increment, "0.0001");
    fields[1]->setText("0.25");
    AnswerNextBox(QMessageBox::No);
    dialog.CentreOnPrice();
    QCOMPARE(dialog.Map().start, "1.0850");
    QCOMPARE(dialog.Map().increment, "0.25");
    // Enter in the price's field centres, and the dialog stays open.
    dialog.show();
    fields[2]->setText("1.0893");
    AnswerNextBox(QMessageBox::No);
    QTest::keyClick(fields[2], Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Map().start, "1.0893");
  }

  // The scaled price off the square: the dialog offers the square that holds it, and OK
  // relabels the square so that the price is on it.
  void aScaledPriceOffTheSquareIsOfferedTheSquareThatHoldsIt() {
    QString question;
    std::optional<std::int32_t> chosen;
    const auto click = [](QMessageBox::StandardButton button) {
      return [button](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(button)->click(); };
    };
    // Each step returns before the box it opens, which the next step answers.
    const ModalScript script({
        [](QWidget* modal) {
          const QList<QLineEdit*> fields = modal->findChildren<QLineEdit*>();
          fields[0]->setText("1.0850");
          fields[1]->setText("0.0001");
          fields[2]->setText("1.0893");
          QMetaObject::invokeMethod(qobject_cast<PriceMapDialog*>(modal), &PriceMapDialog::CentreOnPrice, Qt::QueuedConnection);
        },
        click(QMessageBox::Yes),  // the scale
        [&question](QWidget* modal) {
          question = qobject_cast<QMessageBox*>(modal)->text();
          qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();  // the square
        },
        [&chosen](QWidget* modal) {
          chosen = qobject_cast<PriceMapDialog*>(modal)->SquareSizeChosen();
          QMetaObject::invokeMethod(qobject_cast<PriceMapDialog*>(modal), &QDialog::accept, Qt::QueuedConnection);
        },
        click(QMessageBox::Yes),  // relabel now
    });
    form->Action(Command::PriceMap)->trigger();
    QVERIFY(script.Done());
    QCOMPARE(question, "At number 10893, 1.0893 lies off the 9 x 9 square, whose last number is 81.\n\nMake the square "
                       "105 x 105, the smallest that holds it?");
    QCOMPARE(chosen, std::optional<std::int32_t>(105));
    QCOMPARE(Grid().ColCount(), 105);
    const std::optional<GridCell> cell = form->Document().CellShowing(10893);
    QVERIFY(cell);
    QCOMPARE(Cell(cell->col, cell->row), "1.0893");
    form->Action(Command::Undo)->trigger();  // one step: the map, the size and the prices
    QCOMPARE(Grid().ColCount(), 9);
    QVERIFY(!form->Document().PriceMapSet());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestPriceMap)
#include "tst_price_map.moc"
