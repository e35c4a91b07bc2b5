// The main window: layout, start-up, Start and its errors, cell painting and its reports.

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <optional>

#include "calendar.h"
#include "cell_style.h"
#include "colours.h"
#include "form1.h"
#include "window_test_main.h"

namespace {

// Drives a real TForm1 through its widgets and checks both what the fields say and which pixels
// the grid paints. A new form is built and shown before each test, so text typed by one test does
// not reach the next. Most tests set edit fields, click Start, then read labels, cells or a grab
// of the grid's viewport. Painting reads the size field as it stands at that moment, so a test may
// change it without Start and see other colours. Error messages collect until TakeReports hands
// them over, which makes the order of grabs and TakeReports calls matter.
QColor Colour(const TForm1& form, velmora::Colour colour) {
  return ToQColor(colour, form.StringGrid1->palette());
}

// The colour at a cell's centre on a freshly rendered grid.
QColor CentreColour(const QImage& image, const TForm1& form, std::int32_t col, std::int32_t row) {
  // CellRect is used directly as image coordinates, so the image must be a grab of the viewport
  // and the cell must be scrolled into view. Cell text starts at the top left, which leaves the
  // centre as plain background when the cell is large enough for its number.
  return image.pixelColor(form.StringGrid1->Geometry().CellRect({col, row}).center());
}

// The top-left corner of the text drawn in a cell: its first pixel far from the background.
QPoint TextCorner(const QImage& image, const QRect& cell) {
  // Starts from the far corner so that the minimums can only move up and left. A cell with no text
  // gives its own bottom-right offset, not an error.
  QPoint corner(cell.right(), cell.bottom());
  // The bottom-right pixel stands for the background because text begins at the opposite corner.
  const QColor background = image.pixelColor(cell.bottomRight());
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Lightness runs from 0 to 255; a gap above 60 ignores the faint edge pixels of smoothed
      // glyphs.
      if (qAbs(pixel.lightness() - background.lightness()) > 60) {
        // x and y are minimised separately, so the result is the corner of the text's bounding box
        // and need not be an inked pixel itself.
        corner.setX(std::min(corner.x(), x));
        corner.setY(std::min(corner.y(), y));
      }
    }
  }
  // Made relative to the cell, so that corners from different cells can be compared.
  return corner - cell.topLeft();
}

}  // namespace

class TestForm1 : public QObject {
  Q_OBJECT

 private:
  // Owned here and replaced by init, so pointers to its widgets must not be kept from one test to
  // the next.
  std::unique_ptr<TForm1> form;

  void Start() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

 private slots:
  // Qt Test calls this before every test function and again before every data row.
  void init() {
    form = std::make_unique<TForm1>();
    form->showMaximized();
    // Waits until the window is really on screen; focus and the maximised state are checked right
    // after this.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Discards whatever was reported during start-up, so later checks see only what the test
    // itself caused.
    TakeReports();
  }

  void theFreshStart() {
    QVERIFY(form->isMaximized());
    QCOMPARE(form->windowTitle(), "Velmora - Square of Nine");
    // The window is maximised, so its designed size can only be read from the normal geometry.
    QCOMPARE(form->normalGeometry().size(), QSize(1016, 660));
    QCOMPARE(form->StringGrid1->ColCount(), 37);
    QCOMPARE(form->StringGrid1->RowCount(), 37);
    QCOMPARE(form->StringGrid1->DefaultColWidth(), 25);
    QCOMPARE(form->StringGrid1->DefaultRowHeight(), 25);
    // The spiral's 1 sits at size / 2 in whole numbers: 37 / 2 = 18.
    QCOMPARE(form->StringGrid1->Cells().CellText(18, 18), "1");
    // This is the label's text before any Start; the second date field already holds today, but
    // the count is not worked out until Start runs.
    QCOMPARE(form->Label10->text(), "930");
    QCOMPARE(form->Edit5->text().toStdString(), velmora::TodayDateText());
    QCOMPARE(form->Edit7->text(), "0");
    QVERIFY(form->CheckBox2->isChecked());
    QVERIFY(form->CheckBox4->isChecked());
    QVERIFY(!form->CheckBox1->isChecked() && !form->CheckBox3->isChecked() && !form->CheckBox5->isChecked());
    QCOMPARE(form->Marks().MarkCounter, 0);
    QVERIFY(form->Button1->hasFocus());
    QVERIFY(TakeReports().isEmpty());
  }

  void startAfterStartUpCountsToToday() {
    Start();
    const double today = velmora::DateTextToJulianDay(velmora::TodayDateText());
    const double first = velmora::DateTextToJulianDay("2000.0324");
    // Adding 0.5 before the cast rounds to the nearest day; a difference held as 7.9999 would
    // otherwise be cut to 7.
    QCOMPARE(form->Label10->text().toLongLong(), static_cast<long long>(today - first + 0.5));
  }

  // The row name is also the object name used to find the control. Positions are relative to the
  // control's parent, and for labels the width in the table is not compared.
  void theLayoutTable_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Button1") << QRect(0, 8, 75, 25) << QString("Start");
    QTest::newRow("Button2") << QRect(0, 40, 73, 25) << QString("End");
    QTest::newRow("Edit1") << QRect(80, 32, 65, 21) << QString("1");
    QTest::newRow("Label1") << QRect(216, 8, 73, 13) << QString("1st Price  Date:");
    QTest::newRow("Label2") << QRect(352, 8, 77, 13) << QString("2nd Price  Date:");
    QTest::newRow("Label3") << QRect(512, 8, 78, 13) << QString("Odd # Col,Rows");
    QTest::newRow("Label4") << QRect(600, 8, 41, 13) << QString("Center #");
    QTest::newRow("Label5") << QRect(728, 48, 3, 13) << QString("");
    QTest::newRow("Label7") << QRect(360, 24, 48, 13) << QString("Cum Days");
    QTest::newRow("Label8") << QRect(80, 8, 73, 13) << QString("Find A Number:");
    QTest::newRow("Label9") << QRect(864, 16, 42, 13) << QString("Grid Size");
    QTest::newRow("Edit2") << QRect(296, 8, 57, 21) << QString("1553");
    QTest::newRow("Edit3") << QRect(296, 32, 57, 21) << QString("2000.0324");
    QTest::newRow("Edit4") << QRect(432, 8, 57, 21) << QString("769");
    QTest::newRow("Edit6") << QRect(520, 24, 41, 21) << QString("37");
    QTest::newRow("Button3") << QRect(656, 8, 49, 25) << QString("Center");
    QTest::newRow("SpinButton1") << QRect(568, 24, 20, 33) << QString("");
    QTest::newRow("SpinButton2") << QRect(488, 8, 20, 49) << QString("");
    QTest::newRow("Edit9") << QRect(728, 8, 49, 21) << QString("10503");
    QTest::newRow("Button4") << QRect(784, 8, 41, 25) << QString("Bonds");
    QTest::newRow("CheckBox1") << QRect(728, 32, 57, 17) << QString("Down");
    QTest::newRow("Button5") << QRect(160, 24, 75, 17) << QString("Dates");
    QTest::newRow("SpinButton3") << QRect(832, 16, 28, 41) << QString("");
    QTest::newRow("Edit10") << QRect(864, 32, 41, 21) << QString("25");
    QTest::newRow("CheckBox2") << QRect(656, 32, 49, 17) << QString("UP");
    QTest::newRow("CheckBox3") << QRect(656, 48, 49, 17) << QString("Down");
    QTest::newRow("CheckBox4") << QRect(152, 40, 49, 17) << QString("Days");
    QTest::newRow("CheckBox5") << QRect(200, 40, 57, 17) << QString("Weeks");
    QTest::newRow("Button6") << QRect(784, 40, 41, 17) << QString("Clear");
    QTest::newRow("Button7") << QRect(928, 24, 75, 25) << QString("Clear");
  }
  void theLayoutTable() {
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // A form that was never shown keeps its designed geometry, whereas the member form has been
    // maximised.
    TForm1 fresh;
    QWidget* widget = fresh.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY2(widget, "every control carries its name");
    // Three controls sit directly on the form and the others in GroupBox1. The prefix test matches
    // Button1 alone, since no other row name begins that way.
    const bool onForm = QByteArray(QTest::currentDataTag()).startsWith("Button1") ||
                        QByteArray(QTest::currentDataTag()) == "Button2" || QByteArray(QTest::currentDataTag()) == "Edit1";
    QCOMPARE(widget->parentWidget(), onForm ? static_cast<QWidget*>(&fresh) : static_cast<QWidget*>(fresh.GroupBox1));
    if (auto* label = qobject_cast<QLabel*>(widget)) {  // sized to its caption, from its place
      QCOMPARE(label->pos(), geometry.topLeft());
      // The expected width follows the font in use, so the check holds on systems whose fonts
      // measure differently; only the height comes from the table.
      QCOMPARE(label->size(), QSize(label->fontMetrics().horizontalAdvance(text), geometry.height()));
    } else {
      QCOMPARE(widget->geometry(), geometry);
    }
    QString shown;
    // Check boxes are abstract buttons too, so this cast covers their captions as well.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
    QCOMPARE(shown, text);
  }

  void coloursFontAndTabOrder() {
    TForm1 fresh;
    QCOMPARE(fresh.Edit3->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(fresh.Edit5->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(fresh.Label7->palette().color(QPalette::Window), QColor(255, 0, 0));
    QVERIFY(fresh.Label7->autoFillBackground() && fresh.Label8->autoFillBackground());
    // Masked because the alignment value also carries vertical flags.
    QCOMPARE(fresh.Label8->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(fresh.font().pixelSize(), 11);
    // "2000.0324" shows whole in its 57-pixel field.
    const QFontMetrics metrics(fresh.Edit3->font());
    // The 4 pixels are QLineEdit's inner margin of 2 on each side of the text.
    QVERIFY(metrics.horizontalAdvance("2000.0324") <= fresh.Edit3->contentsRect().width() - 4);
    QWidget* const order[] = {fresh.Button1, fresh.Button2, fresh.Edit1, fresh.StringGrid1, fresh.Edit2, fresh.Edit3,
                              fresh.Edit4, fresh.Edit5, fresh.Edit6, fresh.Edit7, fresh.Button3, fresh.SpinButton1,
                              fresh.SpinButton2, fresh.Edit9, fresh.Button4, fresh.CheckBox1, fresh.Button5,
                              fresh.SpinButton3, fresh.Edit10, fresh.CheckBox2, fresh.CheckBox3, fresh.CheckBox4,
                              fresh.CheckBox5, fresh.Button6, fresh.Button7};
    // Compares neighbours only: 25 controls give 24 pairs, and the step from the last back to the
    // first is not checked.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      // Qt's focus chain also holds widgets that cannot take focus, such as labels, so those are
      // stepped over before comparing.
      QWidget* next = order[i]->nextInFocusChain();
      while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
      QCOMPARE(next, order[i + 1]);
    }
  }

  // The rows show the order in which Start works. A bad cell size or date stops it before anything
  // changes, while a bad square size is met only after the day count, centre number and cell size
  // are updated. A size below 2 still leaves a 1 x 1 grid; one that is too large leaves the old
  // grid.
  void startErrors_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("dayCountAndCellSizeUpdated");
    QTest::addColumn<int>("gridSize");
    QTest::newRow("Edit10 not an integer") << "Edit10" << "x" << "'x' is not a valid integer value." << false << 37;
    QTest::newRow("Edit3 not a number") << "Edit3" << "soon" << "'soon' is not a valid floating point value." << false << 37;
    QTest::newRow("Edit5 not a number") << "Edit5" << "" << "'' is not a valid floating point value." << false << 37;
    QTest::newRow("Edit6 not an integer") << "Edit6" << "abc" << "'abc' is not a valid integer value." << true << 37;
    QTest::newRow("Edit6 below 2") << "Edit6" << "1" << "List index out of bounds (-1)" << true << 1;
    QTest::newRow("Edit6 negative") << "Edit6" << "-3" << "List index out of bounds (-1)" << true << 1;
    QTest::newRow("Edit6 too large") << "Edit6" << "50001" << "Square size 50001 is too large: the largest is 10001." << true << 37;
  }
  void startErrors() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, report);
    QFETCH(bool, dayCountAndCellSizeUpdated);
    QFETCH(int, gridSize);
    // These three values differ from the ones at start-up, so an update that happened can be told
    // from one that did not.
    form->Edit5->setText("2000.0312");
    form->Edit7->setText("500");
    form->Edit10->setText("30");
    // Must follow the lines above, because the field under test may be one of those just filled
    // in.
    form->findChild<QLineEdit*>(field)->setText(text);
    Start();
    const QStringList reports = TakeReports();
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.first(), report);
    // 2000.0312 lies 12 days before the first date, 2000.0324, so the count is negative; 930 is
    // the text left from start-up.
    QCOMPARE(form->Label10->text(), dayCountAndCellSizeUpdated ? QString("-12") : QString("930"));
    QCOMPARE(form->Edit7->text(), dayCountAndCellSizeUpdated ? QString("0") : QString("500"));
    QCOMPARE(form->StringGrid1->DefaultColWidth(), dayCountAndCellSizeUpdated ? 30 : 25);
    QCOMPARE(form->StringGrid1->ColCount(), gridSize);
    if (gridSize == 1) QCOMPARE(form->StringGrid1->Cells().CellText(0, 0), "1");
  }

  void startAcceptsEvenSizesAndUnclampedCellSizes() {
    form->Edit6->setText("36");
    form->Edit10->setText("10");
    Start();
    QCOMPARE(form->StringGrid1->ColCount(), 36);
    // 36 / 2 is 18 as well, so an even square has its 1 in the same cell as the 37 square, just
    // past the middle.
    QCOMPARE(form->StringGrid1->Cells().CellText(18, 18), "1");
    QCOMPARE(form->StringGrid1->DefaultColWidth(), 10);
  }

  void theNineByNineColoursOnScreen() {
    form->Edit6->setText("9");
    // Cells of 40 pixels keep the numbers well away from the centre pixel that is sampled.
    form->Edit10->setText("40");
    Start();
    const QImage image = form->StringGrid1->viewport()->grab().toImage();
    const char* const rows[] = {"IWWWIWWWI", "WISSISSIW", "WSIWIWISW", "WSWIIIWSW", "IIIILIIII",
                                "WSWIIIWSW", "WSIWIWISW", "WISSISSIW", "IWWWIWWWI"};
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 9; ++col) {
        const char letter = rows[row][col];
        const velmora::Colour expected = letter == 'I'   ? velmora::Colour::clInfoBk
                                         : letter == 'W' ? velmora::Colour::clWhite
                                         : letter == 'S' ? velmora::Colour::clSilver
                                                         : velmora::Colour::clLime;
        QCOMPARE(CentreColour(image, *form, col, row), Colour(*form, expected));
      }
    }
  }

  void theDayCountCellIsRed() {
    form->Edit5->setText("2000.0401");  // 8 days: the cell of spiral number 8 is (18, 19)
    Start();
    QCOMPARE(form->Label10->text(), "8");
    const QImage image = form->StringGrid1->viewport()->grab().toImage();
    // The cell below the centre lies on a centre line and would otherwise be clInfoBk, so this
    // also shows that the day count's red wins.
    QCOMPARE(CentreColour(image, *form, 18, 19), Colour(*form, velmora::Colour::clRed));
    QCOMPARE(CentreColour(image, *form, 17, 19), Colour(*form, velmora::Colour::clInfoBk));  // 9, on a diagonal
  }

  void redrawnTextSitsInTheCornerAndTheGridsOwnTwoPixelsIn() {
    form->Edit6->setText("9");
    form->Edit10->setText("40");
    Start();
    // Without a Start the grid keeps its 9 columns while the painting rules take 5 as the size. A
    // cell's ring is its distance to the nearest edge: (3, 5) is 3 from the left and 3 from the
    // bottom, so ring 3.
    form->Edit6->setText("5");  // rings 0 to 2 are coloured now, ring 3 is not
    velmora::CellMatrix& cells = form->StringGrid1->EditCells();
    // Both cells get the same digit, so any difference in corner position comes from the drawing
    // and not from the glyph's shape.
    cells.SetCellText(1, 0, "8");  // ring 0
    cells.SetCellText(3, 5, "8");  // ring 3, off the centre lines: no rule picks it out
    QImage image = form->StringGrid1->viewport()->grab().toImage();
    QVERIFY(TakeReports().isEmpty());
    const auto geometry = form->StringGrid1->Geometry();
    QCOMPARE(CentreColour(image, *form, 3, 5), StringGrid::kGridColor);
    const QPoint redrawn = TextCorner(image, geometry.CellRect({1, 0}));
    QCOMPARE(TextCorner(image, geometry.CellRect({3, 5})), redrawn);  // redrawn all the same
    // A small allowance, since a glyph's ink may begin a pixel or two inside the point where it is
    // drawn.
    QVERIFY(redrawn.x() <= 1 && redrawn.y() <= 2);

    form->Edit6->setText("-2");  // now only zero and day-count cells are redrawn
    image = form->StringGrid1->viewport()->grab().toImage();
    // The same glyph in the same cell is now drawn by the grid itself, so the font's own offset
    // cancels out and the grid's inset of 2 pixels each way remains.
    QCOMPARE(TextCorner(image, geometry.CellRect({3, 5})) - redrawn, QPoint(2, 2));
  }

  void anEmptySizeFieldIsReportedOncePerInputsNotPerCell() {
    form->Edit6->setText("");
    // One grab paints many cells, each needing the size, yet a single report is expected.
    QImage image = form->StringGrid1->viewport()->grab().toImage();
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(CentreColour(image, *form, 18, 18), StringGrid::kGridColor);  // the grid's own drawing
    QCOMPARE(CentreColour(image, *form, 1, 0), StringGrid::kGridColor);
    // Closing a message box makes the window repaint; if the same bad text were reported again,
    // the box would keep coming back.
    form->StringGrid1->viewport()->grab();  // as after closing the report
    form->StringGrid1->viewport()->grab();
    QVERIFY(TakeReports().isEmpty());
    // Other bad text counts as new input and is reported once more.
    form->Edit6->setText("x");
    form->StringGrid1->viewport()->grab();
    QCOMPARE(TakeReports(), QStringList{"'x' is not a valid integer value."});
    form->Edit6->setText("37");
    image = form->StringGrid1->viewport()->grab().toImage();
    QVERIFY(TakeReports().isEmpty());
    QCOMPARE(CentreColour(image, *form, 18, 18), Colour(*form, velmora::Colour::clLime));
  }

  // Start fails on the size and the painting after it meets the same bad text; together they may
  // leave only one report.
  void aStartWithABadSizeShowsOneReport() {
    form->Edit6->setText("");
    Start();
    form->StringGrid1->viewport()->grab();
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
  }

  void theErrorBoxHasTheStopIconOneButtonAndTheProgramsName() {
    bool seen = false;
    // Queued before the box opens, because ShowMessageBox blocks in its own event loop and the
    // timer can fire only inside it.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->standardButtons(), QMessageBox::Ok);
      QCOMPARE(box->windowTitle(), "tst_form1");  // derived from the executable's name
      QCOMPARE(box->text(), "'abc' is not a valid integer value.");
      // Set after the checks: a failed QVERIFY or QCOMPARE leaves only the lambda, so the flag
      // stays false and the outer test fails too.
      seen = true;
      // Ends the box's event loop, which lets ShowMessageBox return.
      box->accept();
    });
    Application::ShowMessageBox(QCoreApplication::applicationName(), "'abc' is not a valid integer value.");
    QVERIFY(seen);
  }

  // The wait cursor is up while an action runs on more than a million cells, and only then.
  void aLargeSquareShowsTheWaitCursorWhileItRuns_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("busy");
    QTest::newRow("999: 998001 cells") << "999" << false;
    QTest::newRow("1001: 1002001 cells") << "1001" << true;
  }

  void aLargeSquareShowsTheWaitCursorWhileItRuns() {
    QFETCH(QString, size);
    QFETCH(bool, busy);
    std::optional<Qt::CursorShape> during;
    // Start writes "0" into "Center #" while it runs.
    connect(form->Edit7, &QLineEdit::textChanged, this, [&] {
      // With no override cursor set, the arrow is recorded. Each change of the text overwrites the
      // value, so the one from Start's own write is what remains.
      during = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });
    form->Edit6->setText(size);
    // The field must hold something other than "0", since textChanged is not emitted when the text
    // stays the same.
    form->Edit7->setText("5");
    Start();
    QCOMPARE(during, busy ? Qt::WaitCursor : Qt::ArrowCursor);
    // The cursor must be taken down again once Start returns, whatever the size.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void endClosesTheWindow() {
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // The form is still read after End, so the click may close the window but must not delete the
    // object, which the test owns.
    QVERIFY(!form->isVisible());
  }
};

// The class is declared in a source file, so its generated moc code has to be included below it
// for the slots to be found and run.
VELMORA_WINDOW_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
