// The main window: layout, start-up, Start and its errors, cell painting and its reports.

#include <QImage>
#include <QMenuBar>
#include <QStatusBar>
#include <QMessageBox>
#include <QTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <limits>
#include <optional>

#include "engine/calendar.h"
#include "engine/cell_style.h"
#include "paint/square_colours.h"
#include "support/theme.h"
#include "main/main_window.h"
#include "window_fixture.h"

namespace {

// CellPalette() is asked at each call, so the expected cell colours in the tests follow the
// palette instead of fixed RGB values.
QColor Colour(velmora::Colour colour) {
  return ToQColor(colour, CellPalette());
}

// The colour at a cell's centre on a freshly rendered grid.
QColor CentreColour(const QImage& image, const MainWindow& form, std::int32_t col, std::int32_t row) {
  return image.pixelColor(form.Grid().Geometry().CellRect({col, row}).center());
}

// The top-left corner of the text drawn in a cell: its first pixel far from the background.
QPoint TextCorner(const QImage& image, const QRect& cell) {
  // The search starts at the far corner and only moves inward, with x and y lowered separately:
  // the result is the corner of the text's bounding box, which need not itself be a text pixel.
  // With no text found it stays the cell's far corner.
  QPoint corner(cell.right(), cell.bottom());
  // The far corner serves as the background sample because the text starts at the top left.
  const QColor background = image.pixelColor(cell.bottomRight());
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (qAbs(pixel.lightness() - background.lightness()) > 60) {
        corner.setX(std::min(corner.x(), x));
        corner.setY(std::min(corner.y(), y));
      }
    }
  }
  return corner - cell.topLeft();
}

}  // namespace

// The tests fill in the fields, press the buttons and read back labels, the grid's geometry and
// its pixels. A repaint is forced with grab(), which paints the viewport at once, so errors raised
// while painting arise at a known point of the test. TakeReports() serves both to check the
// reports and to start the next step from an empty list.
class TestMainWindow : public WindowFixture {
  Q_OBJECT

 private slots:
  void init() { OpenWindow(); }

  void theFreshStart() {
    QVERIFY(form->isMaximized());
    QCOMPARE(form->windowTitle(), "Velmora - Square of Nine[*]");
    QVERIFY(!form->isWindowModified());
    // Restored, the strip and the grid below the menu bar take 1016 x 660 pixels.
    QCOMPARE(form->normalGeometry().size(),
             QSize(1016, 660 + form->menuBar()->sizeHint().height() + form->statusBar()->sizeHint().height()));
    QCOMPARE(Grid().ColCount(), 37);
    QCOMPARE(Grid().RowCount(), 37);
    QCOMPARE(Grid().DefaultColWidth(), 25);
    QCOMPARE(Grid().DefaultRowHeight(), 25);
    QCOMPARE(Grid().Cells().CellText(18, 18), "1");
    // 930 is the label's text after start-up, before any Start; the count to the date in the field
    // appears only when Start is pressed, as the next test checks.
    QCOMPARE(Label(Control::DayCountLabel)->text(), "930");
    QCOMPARE(Edit(Control::SecondDateEdit)->text().toStdString(), velmora::TodayDateText());
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), "0");
    QVERIFY(CheckBox(Control::CentreUpBox)->isChecked());
    QVERIFY(CheckBox(Control::DaysBox)->isChecked());
    QVERIFY(!CheckBox(Control::BondsDownBox)->isChecked() && !CheckBox(Control::CentreDownBox)->isChecked() && !CheckBox(Control::WeeksBox)->isChecked());
    QCOMPARE(form->Document().Marks().MarkCounter, 0);
    QVERIFY(Button(Control::StartButton)->hasFocus());
    QVERIFY(TakeReports().isEmpty());
  }

  void startAfterStartUpCountsToToday() {
    Start();
    const double today = velmora::DateTextToJulianDay(velmora::TodayDateText());
    const double first = velmora::DateTextToJulianDay("2000.0324");
    // Adding 0.5 before the cast rounds to the nearest day, as the cast cuts off the fraction: 8
    // days give 8.5 and then 8. That works for positive counts, which a date after 2000.0324
    // gives.
    QCOMPARE(Label(Control::DayCountLabel)->text().toLongLong(), static_cast<long long>(today - first + 0.5));
  }

  // Every control: its role, the object name it carries, its place and size, and what it
  // shows (a label's width is its caption's).
  void theLayoutTable_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // The row's name is at the same time the object name the widget must carry; theLayoutTable()
    // reads it back through currentDataTag().
    QTest::newRow("Button1") << int(Control::StartButton) << QRect(0, 8, 75, 25) << QString("Start");
    QTest::newRow("Button2") << int(Control::EndButton) << QRect(0, 40, 73, 25) << QString("End");
    QTest::newRow("Edit1") << int(Control::FindNumberEdit) << QRect(80, 32, 65, 21) << QString("1");
    QTest::newRow("Label1") << int(Control::FirstDateLabel) << QRect(216, 8, 73, 13) << QString("1st Price  Date:");
    QTest::newRow("Label2") << int(Control::SecondDateLabel) << QRect(352, 8, 77, 13) << QString("2nd Price  Date:");
    QTest::newRow("Label3") << int(Control::SquareSizeLabel) << QRect(512, 8, 78, 13) << QString("Odd # Col,Rows");
    QTest::newRow("Label4") << int(Control::CentreNumberLabel) << QRect(600, 8, 41, 13) << QString("Center #");
    QTest::newRow("Label5") << int(Control::BlankLabel) << QRect(728, 48, 3, 13) << QString("");
    QTest::newRow("Label7") << int(Control::CumDaysLabel) << QRect(360, 24, 48, 13) << QString("Cum Days");
    QTest::newRow("Label8") << int(Control::FindNumberLabel) << QRect(80, 8, 73, 13) << QString("Find A Number:");
    QTest::newRow("Label9") << int(Control::CellSizeLabel) << QRect(864, 16, 42, 13) << QString("Grid Size");
    QTest::newRow("Edit2") << int(Control::FirstPriceEdit) << QRect(296, 8, 57, 21) << QString("1553");
    QTest::newRow("Edit3") << int(Control::FirstDateEdit) << QRect(296, 32, 57, 21) << QString("2000.0324");
    QTest::newRow("Edit4") << int(Control::SecondPriceEdit) << QRect(432, 8, 57, 21) << QString("769");
    QTest::newRow("Edit6") << int(Control::SquareSizeEdit) << QRect(520, 24, 41, 21) << QString("37");
    QTest::newRow("Button3") << int(Control::CentreButton) << QRect(656, 8, 49, 25) << QString("Center");
    QTest::newRow("SpinButton1") << int(Control::SquareSizeSpin) << QRect(568, 24, 20, 33) << QString("");
    QTest::newRow("SpinButton2") << int(Control::SecondDateSpin) << QRect(488, 8, 20, 49) << QString("");
    QTest::newRow("Edit9") << int(Control::BondQuoteEdit) << QRect(728, 8, 49, 21) << QString("10503");
    QTest::newRow("Button4") << int(Control::BondsButton) << QRect(784, 8, 41, 25) << QString("Bonds");
    QTest::newRow("CheckBox1") << int(Control::BondsDownBox) << QRect(728, 32, 57, 17) << QString("Down");
    QTest::newRow("Button5") << int(Control::DatesButton) << QRect(160, 24, 75, 17) << QString("Dates");
    QTest::newRow("SpinButton3") << int(Control::CellSizeSpin) << QRect(832, 16, 28, 41) << QString("");
    QTest::newRow("Edit10") << int(Control::CellSizeEdit) << QRect(864, 32, 41, 21) << QString("25");
    QTest::newRow("CheckBox2") << int(Control::CentreUpBox) << QRect(656, 32, 49, 17) << QString("UP");
    QTest::newRow("CheckBox3") << int(Control::CentreDownBox) << QRect(656, 48, 49, 17) << QString("Down");
    QTest::newRow("CheckBox4") << int(Control::DaysBox) << QRect(152, 40, 49, 17) << QString("Days");
    QTest::newRow("CheckBox5") << int(Control::WeeksBox) << QRect(200, 40, 57, 17) << QString("Weeks");
    QTest::newRow("Button6") << int(Control::ClearButton) << QRect(784, 40, 41, 17) << QString("Clear");
    QTest::newRow("Button7") << int(Control::ClearMarksButton) << QRect(928, 24, 75, 25) << QString("Clear");
    QTest::newRow("Label10") << int(Control::DayCountLabel) << QRect(368, 40, 25, 13) << QString("Degs");
  }
  void theLayoutTable() {
    QFETCH(int, role);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // This window has only been constructed, not opened: its day-count label still reads "Degs",
    // while in the opened one it reads "930".
    MainWindow fresh;
    QWidget* widget = fresh.ControlAs<QWidget>(static_cast<Control>(role));
    QCOMPARE(widget->objectName(), QTest::currentDataTag());
    QCOMPARE(fresh.findChild<QWidget*>(QTest::currentDataTag()), widget);
    // Positions are relative to the parent, and these three sit directly on the central widget
    // while the others sit on the panel.
    const bool onWindow = QByteArray(QTest::currentDataTag()).startsWith("Button1") ||
                          QByteArray(QTest::currentDataTag()) == "Button2" || QByteArray(QTest::currentDataTag()) == "Edit1";
    QCOMPARE(widget->parentWidget(), onWindow ? fresh.centralWidget() : fresh.ControlAs<QWidget>(Control::Panel));
    if (auto* label = qobject_cast<QLabel*>(widget)) {  // sized to its caption, from its place
      QCOMPARE(label->pos(), geometry.topLeft());
      // The table's width isn't used for labels: the empty Label5 has 3 there but must be 0 wide.
      QCOMPARE(label->size(), QSize(label->fontMetrics().horizontalAdvance(text), geometry.height()));
    } else {
      QCOMPARE(widget->geometry(), geometry);
    }
    // At most one of the casts applies. For a widget of none of these types the text stays empty,
    // which is what the spin buttons' rows expect.
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
    QCOMPARE(shown, text);
  }

  void coloursFontTabOrderAndToolTips() {
    MainWindow fresh;
    const auto control = [&](Control role) { return fresh.ControlAs<QWidget>(role); };
    // A line edit fills its field with the Base role and a label its background with Window; a
    // label does so only with autoFillBackground set, which is checked below.
    QCOMPARE(control(Control::FirstDateEdit)->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(control(Control::SecondDateEdit)->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(control(Control::CumDaysLabel)->palette().color(QPalette::Window), QColor(255, 0, 0));
    QWidget* up = control(Control::CentreUpBox);
    QWidget* down = control(Control::CentreDownBox);
    QCOMPARE(up->palette().color(up->backgroundRole()), QColor(0, 255, 0));
    QCOMPARE(down->palette().color(down->backgroundRole()), QColor(255, 0, 0));
    QVERIFY(control(Control::CumDaysLabel)->autoFillBackground() && control(Control::FindNumberLabel)->autoFillBackground());
    QCOMPARE(fresh.ControlAs<QLabel>(Control::FindNumberLabel)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(fresh.centralWidget()->font().pixelSize(), 11);
    // "2000.0324" shows whole in its 57-pixel field.
    const QFontMetrics metrics(control(Control::FirstDateEdit)->font());
    QVERIFY(metrics.horizontalAdvance("2000.0324") <= control(Control::FirstDateEdit)->contentsRect().width() - 4);
    using enum Control;
    // The using declaration above brings the roles' names into this function, so Grid here is the
    // control's role and hides the fixture's Grid().
    const Control order[] = {StartButton,    EndButton,      FindNumberEdit, Grid,           FirstPriceEdit,
                             FirstDateEdit,  SecondPriceEdit, SecondDateEdit, SquareSizeEdit, CentreNumberEdit,
                             CentreButton,   SquareSizeSpin, SecondDateSpin, BondQuoteEdit,  BondsButton,
                             BondsDownBox,   DatesButton,    CellSizeSpin,   CellSizeEdit,   CentreUpBox,
                             CentreDownBox,  DaysBox,        WeeksBox,       ClearButton,    ClearMarksButton};
    for (Control role : order) QVERIFY2(!control(role)->toolTip().isEmpty(), RowOf(role).objectName);
    QVERIFY(control(FirstPriceEdit)->toolTip().contains("nothing reads it"));
    QVERIFY(control(SecondPriceEdit)->toolTip().contains("nothing reads it"));
    // Walks the 24 neighbouring pairs. Widgets that take no focus, such as labels, are also in
    // Qt's focus chain and are stepped over; the chain is a ring, so the walk ends at the next
    // widget that can have the focus.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      QWidget* next = control(order[i])->nextInFocusChain();
      while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
      QCOMPARE(next, control(order[i + 1]));
    }
  }

  void startErrors_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("dayCountAndCellSizeUpdated");
    QTest::addColumn<int>("gridSize");
    // The rows show the order in which Start works. A bad cell size or date stops it before
    // anything changes; a bad square size is met only after the day count, the centre number and
    // the cell size have been updated. A size over the limit leaves the grid at 37, while 1 and -3
    // both leave a grid of one cell.
    QTest::newRow("cell size not an integer") << int(Control::CellSizeEdit) << "x" << "Grid size | 'x' is not a valid integer value." << false << 37;
    QTest::newRow("1st date not a number") << int(Control::FirstDateEdit) << "soon" << "1st date | 'soon' is not a valid floating point value." << false << 37;
    QTest::newRow("2nd date not a number") << int(Control::SecondDateEdit) << "" << "2nd date | '' is not a valid floating point value." << false << 37;
    QTest::newRow("square size not an integer") << int(Control::SquareSizeEdit) << "abc" << "Square size | 'abc' is not a valid integer value." << true << 37;
    QTest::newRow("square size below 2") << int(Control::SquareSizeEdit) << "1" << "Square size | List index out of bounds (-1)" << true << 1;
    QTest::newRow("square size negative") << int(Control::SquareSizeEdit) << "-3" << "Square size | List index out of bounds (-1)" << true << 1;
    QTest::newRow("square size too large") << int(Control::SquareSizeEdit) << "50001" << "Square size | Square size 50001 is too large: the largest is 10001." << true << 37;
  }
  void startErrors() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, report);
    QFETCH(bool, dayCountAndCellSizeUpdated);
    QFETCH(int, gridSize);
    // These values all differ from the opened window's, so an update can be seen: 2000.0312 is 12
    // days before 2000.0324 and gives -12, "500" turns into "0", and the cell size goes from 25 to
    // 30. The faulty text goes in last, over whichever of them it concerns.
    Edit(Control::SecondDateEdit)->setText("2000.0312");
    Edit(Control::CentreNumberEdit)->setText("500");
    Edit(Control::CellSizeEdit)->setText("30");
    Edit(static_cast<Control>(field))->setText(text);
    Start();
    // The box names the field; once it is closed, the field has the focus and its text
    // is selected, ready to be typed over.
    const QStringList reports = TakeCaptionedReports();
    QVERIFY(!reports.isEmpty());
    // A captioned report is the box's title and its text joined by " | "; the row's text begins
    // with the field's name because that ends the title. Only the first report is compared.
    QCOMPARE(reports.first(), "Velmora - " + report);
    QLineEdit* culprit = Edit(static_cast<Control>(field));
    // focusWidget() gives the child that would have the focus, whether or not the window is active
    // just now.
    QCOMPARE(form->focusWidget(), culprit);
    QCOMPARE(culprit->selectedText(), culprit->text());
    QCOMPARE(Label(Control::DayCountLabel)->text(), dayCountAndCellSizeUpdated ? QString("-12") : QString("930"));
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), dayCountAndCellSizeUpdated ? QString("0") : QString("500"));
    QCOMPARE(Grid().DefaultColWidth(), dayCountAndCellSizeUpdated ? 30 : 25);
    QCOMPARE(Grid().ColCount(), gridSize);
    if (gridSize == 1) QCOMPARE(Grid().Cells().CellText(0, 0), "1");
  }

  // An even size has no middle cell; the 1 goes to index 36 / 2 = 18, the same cell as for 37,
  // where the division drops the half. A cell size of 10 is taken as it is.
  void startAcceptsEvenSizesAndUnclampedCellSizes() {
    Edit(Control::SquareSizeEdit)->setText("36");
    Edit(Control::CellSizeEdit)->setText("10");
    Start();
    QCOMPARE(Grid().ColCount(), 36);
    QCOMPARE(Grid().Cells().CellText(18, 18), "1");
    QCOMPARE(Grid().DefaultColWidth(), 10);
  }

  void theNineByNineColoursOnScreen() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Edit(Control::CellSizeEdit)->setText("40");
    Start();
    const QImage image = Grid().viewport()->grab().toImage();
    // One letter per cell, picked by row and then column, while CentreColour() takes the column
    // first. I, W and S stand for clInfoBk, clWhite and clSilver; any other letter means clLime,
    // here just the L in the middle at (4, 4).
    const char* const rows[] = {"IWWWIWWWI", "WISSISSIW", "WSIWIWISW", "WSWIIIWSW", "IIIILIIII",
                                "WSWIIIWSW", "WSIWIWISW", "WISSISSIW", "IWWWIWWWI"};
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 9; ++col) {
        const char letter = rows[row][col];
        const velmora::Colour expected = letter == 'I'   ? velmora::Colour::clInfoBk
                                         : letter == 'W' ? velmora::Colour::clWhite
                                         : letter == 'S' ? velmora::Colour::clSilver
                                                         : velmora::Colour::clLime;
        QCOMPARE(CentreColour(image, *form, col, row), Colour(expected));
      }
    }
  }

  void theDayCountCellIsRed() {
    // From 24 March there are 7 days to the end of the month, and 1 April makes 8.
    Edit(Control::SecondDateEdit)->setText("2000.0401");  // 8 days: the cell of spiral number 8 is (18, 19)
    Start();
    QCOMPARE(Label(Control::DayCountLabel)->text(), "8");
    const QImage image = Grid().viewport()->grab().toImage();
    QCOMPARE(CentreColour(image, *form, 18, 19), Colour(velmora::Colour::clRed));
    QCOMPARE(CentreColour(image, *form, 17, 19), Colour(velmora::Colour::clInfoBk));  // 9, on a diagonal
  }

  // Tells the two ways a cell's text gets drawn apart by its position. The size field is changed
  // without pressing Start, so the grid keeps its 9 x 9 cells while the colouring rules already go
  // by the new number.
  void redrawnTextSitsInTheCornerAndTheGridsOwnTwoPixelsIn() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Edit(Control::CellSizeEdit)->setText("40");
    Start();
    Edit(Control::SquareSizeEdit)->setText("5");  // rings 0 to 2 are coloured now, ring 3 is not
    velmora::CellMatrix& cells = form->Document().Cells();
    // A ring is the distance to the nearest edge: (1, 0) lies on the top edge, and (3, 5) is 3
    // from the left and 8 - 5 = 3 from the bottom. With 5 in the field the coloured rings end at 5
    // / 2 = 2.
    cells.SetCellText(1, 0, "8");  // ring 0
    cells.SetCellText(3, 5, "8");  // ring 3, off the centre lines: no rule picks it out
    QImage image = Grid().viewport()->grab().toImage();
    QVERIFY(TakeReports().isEmpty());
    const auto geometry = Grid().Geometry();
    QCOMPARE(CentreColour(image, *form, 3, 5), Grid().Colours().background);
    const QPoint redrawn = TextCorner(image, geometry.CellRect({1, 0}));
    QCOMPARE(TextCorner(image, geometry.CellRect({3, 5})), redrawn);  // redrawn all the same
    QVERIFY(redrawn.x() <= 1 && redrawn.y() <= 2);

    Edit(Control::SquareSizeEdit)->setText("-2");  // now only zero and day-count cells are redrawn
    image = Grid().viewport()->grab().toImage();
    // Now that the cell isn't redrawn, what shows is the grid's own text, 2 pixels further right
    // and down.
    QCOMPARE(TextCorner(image, geometry.CellRect({3, 5})) - redrawn, QPoint(2, 2));
  }

  void anEmptySizeFieldIsReportedOncePerInputsNotPerCell() {
    Edit(Control::SquareSizeEdit)->setText("");
    // This paints all the visible cells, and the colouring of each depends on the same unreadable
    // field, but just one report may come of it.
    QImage image = Grid().viewport()->grab().toImage();
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(CentreColour(image, *form, 18, 18), Grid().Colours().background);  // the grid's own drawing
    QCOMPARE(CentreColour(image, *form, 1, 0), Grid().Colours().background);
    Grid().viewport()->grab();  // as after closing the report
    Grid().viewport()->grab();
    QVERIFY(TakeReports().isEmpty());
    // A different bad text counts as a new state and is reported again.
    Edit(Control::SquareSizeEdit)->setText("x");
    Grid().viewport()->grab();
    QCOMPARE(TakeReports(), QStringList{"'x' is not a valid integer value."});
    Edit(Control::SquareSizeEdit)->setText("37");
    image = Grid().viewport()->grab().toImage();
    QVERIFY(TakeReports().isEmpty());
    QCOMPARE(CentreColour(image, *form, 18, 18), Colour(velmora::Colour::clLime));
  }

  // Five Bonds presses at 3001 leave quotes past the integer range in the outer cells:
  // the state is reported once, not on every repaint, and the wheel adds no report.
  void quotesPastTheIntegerRangeAreReportedOncePerState() {
    Edit(Control::SquareSizeEdit)->setText("3001");
    Start();
    for (int press = 0; press < 5; ++press) Click(Control::BondsButton);
    form->Action(Command::Wheel)->trigger();
    Grid().ScrollTo({0, 0});  // the top-left corner holds the largest counts
    // Makes sure the presses really took the corner past 2147483647, the largest 32-bit integer;
    // the report depends on it.
    QVERIFY(Cell(0, 0).toLongLong() > std::numeric_limits<std::int32_t>::max());
    for (int repaint = 0; repaint < 3; ++repaint) {
      Grid().viewport()->grab();
      form->Module<WheelModule>().View()->grab();
    }
    const QStringList reports = TakeReports();
    QCOMPARE(reports.size(), 1);
    // Only the ending is compared; which number the report quotes is left open.
    QVERIFY2(reports[0].endsWith("is not a valid integer value."), qPrintable(reports[0]));
  }

  void aStartWithABadSizeShowsOneReport() {
    Edit(Control::SquareSizeEdit)->setText("");
    Start();
    // Painting runs into the same empty field that Start has just reported, and must add nothing.
    Grid().viewport()->grab();
    QCOMPARE(TakeReports(), QStringList{"'' is not a valid integer value."});
  }

  void theErrorBoxHasTheStopIconOneButtonAndTheProgramsName() {
    bool seen = false;
    // ShowMessageBox() doesn't return until the box is closed, so the checks are queued beforehand
    // and run in the box's own event loop; accept() at the end lets the call return. A failed
    // check leaves only the lambda, which is why seen is set after the checks and tested outside.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->standardButtons(), QMessageBox::Ok);
      QCOMPARE(box->windowTitle(), "Velmora");
      QCOMPARE(box->text(), "'abc' is not a valid integer value.");
      seen = true;
      box->accept();
    });
    Application::ShowMessageBox(Application::kName, "'abc' is not a valid integer value.");
    QVERIFY(seen);
    // A report is titled with the program's name as the window spells it, not the
    // executable's.
    Application::Instance()->ReportError("'abc' is not a valid integer value");
    // ReportError() was given the text without a full stop; the box shows it with one.
    QCOMPARE(TakeCaptionedReports(), QStringList{"Velmora | 'abc' is not a valid integer value."});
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
    // Stays unset if the field never changes, and the comparison below then fails.
    std::optional<Qt::CursorShape> during;
    // Start writes "0" into "Center #" while it runs.
    connect(Edit(Control::CentreNumberEdit), &QLineEdit::textChanged, this, [&] {
      // Each change overwrites the last, so what remains is the cursor during Start's own write.
      // Without an override cursor the pointer is null, and that is noted as the arrow.
      during = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });
    Edit(Control::SquareSizeEdit)->setText(size);
    // textChanged is sent only when the text differs, so the field must hold something other than
    // the "0" Start will write.
    Edit(Control::CentreNumberEdit)->setText("5");
    Start();
    QCOMPARE(during, busy ? Qt::WaitCursor : Qt::ArrowCursor);
    // The wait cursor has to be taken down again, or it would stay up for the whole application.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  // A square larger than the view opens on its centre, not its far corner; a relabel of
  // the same size keeps the scroll the user made since.
  void aBigSquareOpensOnItsCentre_data() {
    QTest::addColumn<Control>("button");
    QTest::newRow("Start") << Control::StartButton;
    QTest::newRow("Center") << Control::CentreButton;
    QTest::newRow("Dates") << Control::DatesButton;
  }
  void aBigSquareOpensOnItsCentre() {
    QFETCH(Control, button);
    Edit(Control::SquareSizeEdit)->setText("1001");
    Click(button);
    const GridCell first = Grid().FirstVisibleCell();
    const GridGeometry geometry = Grid().Geometry();
    // The centre of 1001 cells has index 500, which must lie in the visible stretch from the first
    // column up to, but not including, the first plus the visible count.
    QVERIFY(first.col <= 500 && 500 < first.col + geometry.VisibleCols());
    QVERIFY(first.row <= 500 && 500 < first.row + geometry.VisibleRows());
    Grid().ScrollTo({40, 30});
    Click(Control::DatesButton);
    QCOMPARE(Grid().FirstVisibleCell(), (GridCell{40, 30}));
  }

  void endClosesTheWindow() {
    Click(Control::EndButton);
    QVERIFY(!form->isVisible());
  }
};

VELMORA_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
