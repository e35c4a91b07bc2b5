// The chart: a price history imported from a file, its pivots drawn and chosen by a click,
// the chosen pivot's levels and time lines, and the links with the square, the wheel, the
// levels and squaring windows, Undo and workspaces.

#include <QDate>
#include <QDockWidget>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QTest>
#include <QUndoStack>
#include <cmath>

#include "chart/alerts_window.h"
#include "chart/chart_panel.h"
#include "chart/chart_picture.h"
#include "chart/drawing_kinds.h"
#include "chart/fan_drawing.h"
#include "chart/level_drawing.h"
#include "chart/price_line_drawing.h"
#include "chart/time_line_drawing.h"
#include "dialogs/levels_dialog.h"
#include "engine/planet_lines.h"
#include "engine/sky_marks.h"
#include "engine/trading_calendar.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/squaring_dialog.h"
#include "support/handler_guard.h"
#include "module/cell_frames.h"
#include "main/main_window.h"
#include "tools/tools_module.h"
#include "window_fixture.h"

namespace {

// By bars:1,1 the pivots are the high 15 of 3 January, the low 8 of the 4th, the high 20
// of the 8th and the low 11 of the 9th.
constexpr const char* kBars =
    "Date,Open,High,Low,Close\n"
    "2024-01-02,10,12,9,11\n"
    "2024-01-03,11,15,10,14\n"
    "2024-01-04,12,13,8,9\n"
    "2024-01-05,9,14,9,13\n"
    "2024-01-08,13,20,12,19\n"
    "2024-01-09,18,18,11,12\n"
    "2024-01-10,16,17,16,17\n";

bool SameColour(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

}  // namespace

class TestChart : public WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir;

  QString WriteFile(const QString& name, const QByteArray& text) { return WriteTestFile(dir, name, text); }
  PriceChartView* View() const { return form->Module<ChartModule>().Panel()->View(); }
  // The chart's last drawing as a workspace of the chart brings it back.
  QJsonObject LastDrawingReopened() const {
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(form->Module<ChartModule>().Part().SaveToFile(), kWorkspaceVersion);
    return loaded.Drawings().back()->Save();
  }
  ChartLayout Layout() const { return ChartLayout(View()->Content(), View()->ViewState(), PlotOf(View()->rect())); }
  // The point of a bar's high or low on the chart.
  QPoint PointOf(std::int64_t bar, bool high) const {
    const ChartLayout layout = Layout();
    const velmora::Bar& shown = form->Module<ChartModule>().Part().History()->bars[static_cast<std::size_t>(bar)];
    return QPointF(layout.X(static_cast<double>(bar) + 0.5), layout.Y(layout.Value(high ? shown.High() : shown.Low())))
        .toPoint();
  }
  // The chart imported with the pivots of bars:1,1, in view whole.
  void ImportBars() {
    form->Module<ChartModule>().ImportHistory(WriteFile("bars.csv", kBars), velmora::SlashedDates::Unknown);
    QVERIFY(QTest::qWaitForWindowExposed(View()));
    form->Module<ChartModule>().Panel()->RuleField()->setText("bars:1,1");
    QTest::keyClick(form->Module<ChartModule>().Panel()->RuleField(), Qt::Key_Return);
    ChartView view = View()->ViewState();
    view.firstBar = 0;
    view.barPixels = PlotOf(View()->rect()).width() / 8.0;
    View()->SetViewState(view);
    QCOMPARE(TakeReports(), QStringList());
  }
  // The columns of the plot where a line of a colour is drawn at a price, give or take a
  // pixel.
  int PixelsAcross(double price, const QColor& colour) const {
    const QImage shown = View()->grab().toImage();
    const int y = static_cast<int>(std::floor(Layout().Y(price)));
    int pixels = 0;
    for (int x = Layout().Plot().left(); x < Layout().Plot().right(); ++x) {
      bool onLine = false;
      for (int row = y - 1; row <= y + 1; ++row) onLine |= SameColour(shown.pixelColor(x, row), colour);
      pixels += onLine ? 1 : 0;
    }
    return pixels;
  }
  void ClickPivot(std::int64_t bar, bool high) { QTest::mouseClick(View(), Qt::LeftButton, {}, PointOf(bar, high)); }
  std::optional<GridCell> CellShowing(const char* text) const {
    return form->Document().CellShowing(QString(text).toULongLong());
  }
  QColor GridFrameColour(GridCell cell) const {
    Grid().ScrollIntoView(cell);
    const QImage image = Grid().viewport()->grab().toImage();
    return image.pixelColor(Grid().Geometry().CellRect(cell).topLeft() + QPoint(1, 1));
  }

 private slots:
  void init() {
    QVERIFY(dir.isValid());
    OpenWindow();
  }
  void cleanup() { form.reset(); }

  // A price line at a typed price or a Shift-click, drawn across the plot in its colour and
  // labelled with its price; a click chooses it and Delete removes it, each one step; the
  // workspace keeps it.
  void aPriceLineIsPlacedChosenRemovedAndKept() {
    ImportBars();
    QLineEdit* field = form->Module<ChartModule>().Panel()->PriceLineField();
    field->setText("16.5");  // the file's prices are whole
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList{"'16.5' lies between two prices of the chart: its prices go in steps of 1."});
    field->setText("16");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Price line 16"));
    const ChartDrawings& drawings = form->Module<ChartModule>().Part().Drawings();
    QCOMPARE(drawings.size(), std::size_t{1});
    QCOMPARE(dynamic_cast<const PriceLineDrawing&>(*drawings.front()).Grains(), 16);
    const int y = static_cast<int>(std::round(Layout().Y(16)));
    const int linePixels = PixelsAcross(16, ChartColours{}.drawing);
    QVERIFY2(linePixels > Layout().Plot().width() / 2, qPrintable(QString::number(linePixels)));
    // Shift-click: the grain nearest the pointer, 18.
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(Layout().Plot().left() + 5, static_cast<int>(std::round(Layout().Y(18.2)))));
    QCOMPARE(drawings.size(), std::size_t{2});
    QCOMPARE(drawings.back()->Label(), QString("Price line 18"));
    // A click on the line chooses it, not a pivot; Delete removes it.
    const std::optional<ChosenPivot> chosenBefore = form->Module<ChartModule>().Part().Chosen();
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(Layout().Plot().left() + 5, y));
    QCOMPARE(View()->Content().chosenDrawing, std::optional<std::size_t>(0));
    QCOMPARE(form->Module<ChartModule>().Part().Chosen(), chosenBefore);
    // A click that misses every line leaves none chosen; Delete then removes nothing.
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(Layout().Plot().left() + 5, y + 40));
    QCOMPARE(View()->Content().chosenDrawing, std::nullopt);
    QTest::keyClick(View(), Qt::Key_Delete);
    QCOMPARE(drawings.size(), std::size_t{2});
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(Layout().Plot().left() + 5, y));
    QTest::keyClick(View(), Qt::Key_Delete);
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Remove Price line 16"));
    QCOMPARE(drawings.size(), std::size_t{1});
    form->Action(Command::Undo)->trigger();
    QCOMPARE(drawings.size(), std::size_t{2});
    QCOMPARE(drawings.front()->Label(), QString("Price line 16"));
    // The workspace keeps both, exactly.
    const QString workspace = dir.filePath("lines.velmora");
    form->SaveWorkspace(workspace);
    form.reset();
    OpenWindow();
    form->OpenWorkspace(workspace);
    const ChartDrawings& reopened = form->Module<ChartModule>().Part().Drawings();
    QCOMPARE(reopened.size(), std::size_t{2});
    QCOMPARE(dynamic_cast<const PriceLineDrawing&>(*reopened.back()).Grains(), 18);
    QCOMPARE(dynamic_cast<const PriceLineDrawing&>(*reopened.back()).PriceText(), QString("18"));
    QCOMPARE(TakeReports(), QStringList());
  }

  void importedBarsShowTheirPivotsAndAClickChoosesOne() {
    ImportBars();
    QVERIFY(form->findChild<QDockWidget*>("chartDock")->isVisible());
    QCOMPARE(form->Module<ChartModule>().Part().Pivots().size(), std::size_t{4});
    // The high 20 of the 8th is marked above its bar.
    const QImage before = View()->grab().toImage();
    QVERIFY(SameColour(before.pixelColor(PointOf(4, true) - QPoint(0, 6)), ChartColours{}.pivot));
    ClickPivot(4, true);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::optional(ChosenPivot{4, true}));
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Choose high 20 of 2024.0108"));
    // Its level turned by -45 degrees, (sqrt 20 - 1/4)^2, is drawn across the plot.
    const double level = std::pow(std::sqrt(20.0) - 0.25, 2);
    const ChartDrawings& derived = View()->Content().derived;
    const auto line = std::ranges::find_if(derived, [](const auto& l) { return l->Label() == "-45°"; });
    QVERIFY(line != derived.end());
    QVERIFY(std::abs(dynamic_cast<const LevelDrawing&>(**line).Price() - level) < 1e-9);
    const int levelPixels = PixelsAcross(level, ChartColours{}.level);
    QVERIFY2(levelPixels > Layout().Plot().width() / 3, qPrintable(QString::number(levelPixels)));
    // The crosshair's readout on the line names it, whether or not its label found room.
    const QPoint onLevel(Layout().Plot().center().x(), static_cast<int>(std::lround(Layout().Y(level))));
    QVERIFY2(View()->ReadingAt(onLevel).contains(QString::fromUtf8("-45°")), qPrintable(View()->ReadingAt(onLevel)));
    // Over a bar it reads the bar's prices (this file has no volumes).
    const QString overBar = View()->ReadingAt(QPoint(static_cast<int>(Layout().X(4.5)), Layout().Plot().center().y()));
    QVERIFY2(overBar.startsWith("2024.0108  O 13 H 20 L 12 C 19  "), qPrintable(overBar));
    // Time lines: the counts of days, labelled.
    QVERIFY(std::ranges::any_of(View()->Content().derived, [](const auto& l) {
      const auto* time = dynamic_cast<const TimeLineDrawing*>(l.get());
      return time && time->Label() == "90 days" && time->Day() == std::chrono::sys_days{std::chrono::year{2024} / 4 / 7};
    }));
    // The price axis reads in the file's decimals, or in the price map's ticks.
    QCOMPARE(ChartPriceText(View()->Content(), 12.4), QString("12"));  // whole prices in the file
    form->Document().SetPriceMap(PriceMapTexts{"1", "0-01", velmora::PriceNotation::ThirtySeconds});
    QCOMPARE(ChartPriceText(View()->Content(), 12.5), QString("12-16"));
    QCOMPARE(ChartPriceText(View()->Content(), 12.51), QString("12-16"));
    // A click beside every bar chooses nothing.
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(Layout().Plot().left() + 2, Layout().Plot().top() + 2));
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::optional(ChosenPivot{4, true}));
  }

  void zoomKeysAndDragsMoveTheChartAlone() {
    ImportBars();
    View()->setFocus();
    const double barPixels = View()->ViewState().barPixels;
    const std::int32_t cellPixels = form->Document().CellPixels();
    QTest::keyClick(View(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(View()->ViewState().barPixels < barPixels);
    QCOMPARE(form->Document().CellPixels(), cellPixels);
    // A drag far past the last bar keeps some bars in view.
    const QPoint from = View()->rect().center();
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
      QMouseEvent move(QEvent::MouseMove, from - QPoint(step * 400, 0), View()->mapToGlobal(from - QPoint(step * 400, 0)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(View(), &move);
    }
    QTest::mouseRelease(View(), Qt::LeftButton, {}, from - QPoint(4000, 0));
    QVERIFY(Layout().LastBar() >= Layout().FirstBar());
    QCOMPARE(Layout().LastBar(), std::int64_t{6});
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::nullopt);  // a drag chooses nothing
  }

  // The mouse wheel and a drag give the chart the focus, so that the zoom keys that follow
  // zoom it, not the grid's cells.
  void theWheelAndADragGiveTheChartTheFocus() {
    ImportBars();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (const bool byWheel : {true, false}) {
      Grid().setFocus();
      QVERIFY(Grid().hasFocus());
      const QPoint at = View()->rect().center();
      if (byWheel) {
        QWheelEvent wheel(at, View()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &wheel);
      } else {
        QTest::mousePress(View(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, at + QPoint(30, 0));
      }
      QVERIFY2(View()->hasFocus(), byWheel ? "by the wheel" : "by a drag");
      const std::int32_t cellPixels = form->Document().CellPixels();
      const double barPixels = View()->ViewState().barPixels;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
      QCOMPARE(form->Document().CellPixels(), cellPixels);
      QVERIFY(View()->ViewState().barPixels < barPixels);
    }
  }

  // The whole of a pivot's triangle chooses it, 9 pixels below a low too; a click on
  // nothing says so.
  void aPivotsMarkerIsWhereAClickChoosesIt() {
    ImportBars();
    QTest::mouseClick(View(), Qt::LeftButton, {}, PointOf(2, false) + QPoint(0, 9));
    QCOMPARE(form->Module<ChartModule>().Part().Chosen(), std::optional(ChosenPivot{2, false}));
    QTest::mouseClick(View(), Qt::LeftButton, {}, PointOf(4, true) - QPoint(1, 9));
    QCOMPARE(form->Module<ChartModule>().Part().Chosen(), std::optional(ChosenPivot{4, true}));
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(PointOf(3, true).x(), Layout().Plot().top() + 2));
    QCOMPARE(form->Module<ChartModule>().Part().Chosen(), std::optional(ChosenPivot{4, true}));
    QCOMPARE(form->statusBar()->currentMessage(), QString("No pivot, bar's high or low or line there: click on one to choose it"));
  }

  void thePivotsCellsAreFramedOnTheSquareAndTheWheel() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    ImportBars();
    ClickPivot(4, true);
    const GridCell chosen = *CellShowing("20");
    QVERIFY(SameColour(GridFrameColour(chosen), kChosenPivotFrame.colour));
    QVERIFY(SameColour(GridFrameColour(*CellShowing("15")), kPivotFrame.colour));
    QVERIFY(SameColour(GridFrameColour(*CellShowing("8")), kPivotFrame.colour));
    QVERIFY(!SameColour(GridFrameColour(*CellShowing("9")), kPivotFrame.colour));
    const std::optional<WheelCellLook> look = form->Module<WheelModule>().WheelCellLooks()(20, false);
    QVERIFY(look && look->frame);
    QCOMPARE(look->frame->colour, kChosenPivotFrame.colour);
    // The other pivots framed are those the chart shows: panned past the low 8 of 4
    // January (bar 2), its cell is framed no more; the chosen pivot's still is.
    ChartView view = View()->ViewState();
    view.firstBar = 3;
    View()->SetViewState(view);
    QTest::qWait(300);  // the frames follow the view once it rests
    QVERIFY(!SameColour(GridFrameColour(*CellShowing("8")), kPivotFrame.colour));
    QVERIFY(SameColour(GridFrameColour(chosen), kChosenPivotFrame.colour));
    view.firstBar = 0;
    View()->SetViewState(view);
    QTest::qWait(300);
    QVERIFY(SameColour(GridFrameColour(*CellShowing("8")), kPivotFrame.colour));
    // Re-centred, the square's texts are searched for the pivots' prices.
    Edit(Control::CentreNumberEdit)->setText("5");
    Click(Control::CentreButton);
    QVERIFY(*CellShowing("20") != chosen);
    QVERIFY(SameColour(GridFrameColour(*CellShowing("20")), kChosenPivotFrame.colour));
    QVERIFY(SameColour(GridFrameColour(*CellShowing("11")), kPivotFrame.colour));
    // On a square of dates, the cell of the pivot's date.
    Edit(Control::FirstDateEdit)->setText("2024.0101");
    Click(Control::DatesButton);
    const std::optional<GridCell> dated = form->Document().CellOfSpiralNumber(8);  // 8 January
    QCOMPARE(Cell(dated->col, dated->row), QString("010824"));
    QVERIFY(SameColour(GridFrameColour(*dated), kChosenPivotFrame.colour));
  }

  // The levels and squaring windows open on the chosen pivot, follow a new choice, the
  // chosen pivot clicked again and Undo, and never show one pivot's fields over another's
  // rows.
  void theToolWindowsOpenOnAndFollowTheChosenPivot() {
    ImportBars();
    ClickPivot(4, true);  // the high 20 of 8 January
    form->Action(Command::Levels)->trigger();
    form->Action(Command::Squaring)->trigger();
    LevelsDialog* levels = form->Module<ToolsModule>().Levels();
    SquaringDialog* squaring = form->Module<ToolsModule>().Squaring();
    QCOMPARE(levels->windowTitle(), QString("Levels of 20"));
    QCOMPARE(squaring->windowTitle(), QString("Squaring 20 from 2024.0108"));
    QVERIFY(!squaring->Rows().empty());
    ClickPivot(2, false);  // the low 8 of 4 January
    QCOMPARE(levels->windowTitle(), QString("Levels of 8"));
    QCOMPARE(squaring->windowTitle(), QString("Squaring 8 from 2024.0104"));
    QCOMPARE(squaring->Rows().front().date, std::chrono::sys_days{std::chrono::year{2024} / 1 / 4} +
                                                std::chrono::days{squaring->Rows().front().count});
    // Typed over, the fields come back with a click on the chosen pivot.
    squaring->findChild<QLineEdit*>("pivotPrice")->setText("99");
    ClickPivot(2, false);
    QCOMPARE(squaring->findChild<QLineEdit*>("pivotPrice")->text(), QString("8"));
    form->Action(Command::Undo)->trigger();
    QCOMPARE(squaring->windowTitle(), QString("Squaring 20 from 2024.0108"));
    // With no pivot left the windows go back to the current cell, with no rows of a pivot.
    form->Action(Command::Undo)->trigger();
    QCOMPARE(form->Module<ChartModule>().Part().Chosen(), std::nullopt);
    const QString cellPrice = Cell(Grid().CurrentCell().col, Grid().CurrentCell().row);
    QCOMPARE(levels->windowTitle(), QString("Levels of %1").arg(cellPrice));
    QCOMPARE(squaring->findChild<QLineEdit*>("pivotPrice")->text(), cellPrice);
    QVERIFY(squaring->Rows().empty());
    QCOMPARE(squaring->windowTitle(), QString("Squaring"));
    QCOMPARE(TakeReports(), QStringList());
  }

  void theLevelsAndSquaringWindowsTakeThePivotAndHighlightTheirRows() {
    ImportBars();
    form->Action(Command::Levels)->trigger();
    form->Action(Command::Squaring)->trigger();
    ClickPivot(4, true);
    QTableWidget* levels = form->Module<ToolsModule>().Levels()->Table();
    QCOMPARE(form->Module<ToolsModule>().Levels()->windowTitle().contains("20"), true);
    int row45 = -1;
    for (int row = 0; row < levels->rowCount(); ++row)
      if (levels->item(row, 0)->text() == "45") row45 = row;
    QVERIFY(row45 >= 0);
    levels->selectRow(row45);
    QVERIFY(View()->Content().highlight);
    QCOMPARE(View()->Content().highlight->Label(), QString("+45°"));
    // The squaring window counts from the pivot's date.
    form->Module<ToolsModule>().Squaring()->Compute();
    const std::vector<velmora::SquaringRow>& rows = form->Module<ToolsModule>().Squaring()->Rows();
    QVERIFY(!rows.empty());
    QCOMPARE(rows.front().date, std::chrono::sys_days{std::chrono::year{2024} / 1 / 8} + std::chrono::days{rows.front().count});
    form->Module<ToolsModule>().Squaring()->Table()->selectRow(0);
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Choose a squaring row"));
    const auto* highlightedDay = dynamic_cast<const TimeLineDrawing*>(View()->Content().highlight.get());
    QVERIFY(highlightedDay);
    QCOMPARE(highlightedDay->Day(), rows.front().date);
    // A cell chosen on the square highlights its price.
    ClickCell(Grid().ColCount() / 2 + 1, Grid().RowCount() / 2);
    const auto* highlightedPrice = dynamic_cast<const LevelDrawing*>(View()->Content().highlight.get());
    QVERIFY(highlightedPrice);
    QCOMPARE(highlightedPrice->Price(), 6.0);
    // Undo takes the mark of the chosen cell back, and the highlight with it.
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Mark"));
    form->Action(Command::Undo)->trigger();
    QVERIFY(!View()->Content().highlight);
    QCOMPARE(TakeReports(), QStringList());
  }

  // A planet ring at the chart's pivot shows the chosen pivot's day, and its own day
  // while none is chosen.
  void thePlanetRingFollowsTheChosenPivot() {
    form->Action(Command::Wheel)->trigger();
    WheelChoices choices = form->Module<WheelModule>().Part().Choices();
    const std::chrono::sys_days own{std::chrono::year{2000} / 1 / 1};
    choices.planets = PlanetRingChoices{own, true, false};
    form->Module<WheelModule>().Part().SetChoices(choices);
    QCOMPARE(form->Module<WheelModule>().View()->PlanetDay(), std::optional(own));
    ImportBars();
    ClickPivot(4, true);
    const std::chrono::sys_days pivot{std::chrono::year{2024} / 1 / 8};
    QCOMPARE(form->Module<WheelModule>().View()->PlanetDay(), std::optional(pivot));
    const double sun = form->Module<WheelModule>().View()->Planets().front().place.longitude;
    QVERIFY2(std::abs(sun - 287.17) < 0.01, qPrintable(QString::number(sun)));  // its 0h UT of 8 January 2024
    // The day field names the day the ring is drawn for, and is not typed into meanwhile.
    auto* day = form->Module<WheelModule>().Panel()->findChild<QLineEdit*>("planetDay");
    QCOMPARE(day->text(), QString("2024.0108"));
    QVERIFY(day->isReadOnly());
    form->Action(Command::Undo)->trigger();
    QCOMPARE(form->Module<WheelModule>().View()->PlanetDay(), std::optional(own));
    QCOMPARE(day->text(), QString("2000.0101"));
    QVERIFY(!day->isReadOnly());
    QCOMPARE(TakeReports(), QStringList());
  }

  void choosingAPivotAndTheRuleAreUndone() {
    ImportBars();
    ClickPivot(2, false);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::optional(ChosenPivot{2, false}));
    form->Action(Command::Undo)->trigger();
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::nullopt);
    form->Action(Command::Undo)->trigger();
    QCOMPARE(form->Module<ChartModule>().Part().Texts().rule, QString("bars:2,2"));
    QCOMPARE(form->Module<ChartModule>().Panel()->RuleField()->text(), QString("bars:2,2"));
    QCOMPARE(form->Module<ChartModule>().Part().Pivots().size(), std::size_t{2});  // the low 8 and the high 20 by bars:2,2
    form->Action(Command::Redo)->trigger();
    QCOMPARE(form->Module<ChartModule>().Part().Pivots().size(), std::size_t{4});
    // A rule that does not read is one box, and nothing changes.
    const int steps = form->Document().UndoStack()->count();
    form->Module<ChartModule>().Panel()->RuleField()->setText("zigzag:");
    QTest::keyClick(form->Module<ChartModule>().Panel()->RuleField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList{"'zigzag:' is not a pivot rule: bars:L,R, zigzag:P%, zigzag:X or swing:N."});
    QCOMPARE(form->Document().UndoStack()->count(), steps);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().rule, QString("bars:1,1"));
  }

  // The squaring lines' orb is shown in the panel (5 by default), typed as one step, a bad
  // one refused with one box, and kept in the workspace.
  void theSquaringOrbIsShownTypedUndoneAndKept() {
    ImportBars();
    ClickPivot(4, true);
    QLineEdit* field = form->Module<ChartModule>().Panel()->SquaringOrbField();
    QCOMPARE(field->text(), QString("5"));
    const auto squaringLines = [&] {
      return std::ranges::count_if(View()->Content().derived, [](const auto& line) {
        const auto* time = dynamic_cast<const TimeLineDrawing*>(line.get());
        return time && time->Label().contains(": ");
      });
    };
    const auto wide = squaringLines();
    field->setText("0.5");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().squaringOrb, QString("0.5"));
    QCOMPARE(form->Document().UndoStack()->undoText(), QString::fromUtf8("Squaring orb 0.5°"));
    QVERIFY2(squaringLines() < wide, qPrintable(QString("%1 %2").arg(squaringLines()).arg(wide)));
    const int steps = form->Document().UndoStack()->count();
    field->setText("200");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(TakeReports().size(), 1);
    QCOMPARE(form->Document().UndoStack()->count(), steps);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().squaringOrb, QString("0.5"));
    const QString workspace = dir.filePath("orb.velmora");
    form->SaveWorkspace(workspace);
    form->Action(Command::Undo)->trigger();
    QCOMPARE(field->text(), QString("5"));
    QCOMPARE(squaringLines(), wide);
    form.reset();
    OpenWindow();
    form->OpenWorkspace(workspace);
    QCOMPARE(form->Module<ChartModule>().Panel()->SquaringOrbField()->text(), QString("0.5"));
  }

  // Past the last bar the axis, the crosshair and the time lines run on over the weekdays
  // to come, at the last day's times for intraday bars.
  void theAxisAndTheCrosshairDateTheBarsToCome() {
    ImportBars();  // the last bar is Wednesday 2024.0110
    const ChartLayout layout = Layout();
    QCOMPARE(layout.WhenTextOfBar(6), QString("2024.0110"));
    QCOMPARE(layout.WhenTextOfBar(7), QString("2024.0111"));
    QCOMPARE(layout.WhenTextOfBar(9), QString("2024.0115"));  // over the weekend
    QCOMPARE(layout.WhenTextOfBar(7 + 250), QString("2024.1226"));  // 50 weeks and a day on
    const auto bar = [&](int year, unsigned month, unsigned day) {
      return layout.BarOfDay(std::chrono::sys_days{std::chrono::year{year} / month / day});
    };
    QCOMPARE(bar(2024, 1, 15), 9.0);
    QCOMPARE(bar(2024, 1, 13), 9.0);  // a Saturday: the Monday after
    const QPoint future(static_cast<int>(layout.X(7.5)), Layout().Plot().center().y());
    QVERIFY2(View()->ReadingAt(future).startsWith("2024.0111  "), qPrintable(View()->ReadingAt(future)));
    // Intraday: the bars to come take the last day's times.
    form->Module<ChartModule>().ImportHistory(
        WriteFile("minutes.csv", "Date,Time,Open,High,Low,Close\n2024-01-11,09:30,10,11,9,10\n2024-01-11,10:00,10,12,9,11\n"
                                 "2024-01-12,09:30,11,12,10,11\n2024-01-12,10:00,11,13,10,12\n"),
        velmora::SlashedDates::Unknown);
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(Layout().WhenTextOfBar(4), QString("2024.0115 09:30"));
    QCOMPARE(Layout().WhenTextOfBar(5), QString("2024.0115 10:00"));
    QCOMPARE(Layout().WhenTextOfBar(6), QString("2024.0116 09:30"));
    QCOMPARE(Layout().BarOfDay(std::chrono::sys_days{std::chrono::year{2024} / 1 / 16}), 6.0);
  }

  // A square of a range typed in the panel: one step, drawn from its first anchor (a click
  // on its corner chooses it), refused without a price unit, and kept by the workspace.
  void aSquareOfARangeIsDrawnFromItsAnchors() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    ChartPanel& panel = *chart.Panel();
    panel.ToolField()->setText("box:2024.0104,low,2024.0108,high,time");  // the low 8 to the high 20, 2 bars on
    RunHandler([&] { QTest::keyClick(panel.ToolField(), Qt::Key_Return); });
    QCOMPARE(TakeReports(), QStringList{"A square of a range is drawn at the chart's price unit: type one first."});
    panel.PriceUnitField()->setText("1");
    QTest::keyClick(panel.PriceUnitField(), Qt::Key_Return);
    QTest::keyClick(panel.ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("box:2024.0104,low,2024.0108,high,time"));
    const ChartDrawing& box = *chart.Part().Drawings().back();
    QCOMPARE(box.Kind(), QString("box"));
    // Its corner at bar 2's low 8, its far side 2 bars on at 8 + 2 x 1 = 10.
    QVERIFY(box.Hits(QPointF(Layout().X(2.5), Layout().Y(8)), Layout()));
    QVERIFY(box.Hits(QPointF(Layout().X(4.5), Layout().Y(10)), Layout()));
    QVERIFY(!box.Hits(QPointF(Layout().X(2.5), Layout().Y(15)), Layout()));
    QCOMPARE(LastDrawingReopened(), box.Save());
  }

  // A measure typed in the panel: one step, a line from the first anchor to the second that
  // a click chooses, its facts written beside the second, kept by the workspace.
  void aMeasureStandsBetweenItsAnchors() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->ToolField()->setText("measure:2024.0104,low,2024.0108,high");  // the low 8 of bar 2, the high 20 of bar 4
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("measure:2024.0104,low,2024.0108,high"));
    const ChartDrawing& measure = *chart.Part().Drawings().back();
    const QPointF middle((Layout().X(2.5) + Layout().X(4.5)) / 2, (Layout().Y(8) + Layout().Y(20)) / 2);
    QVERIFY(measure.Hits(middle, Layout()));
    QVERIFY(!measure.Hits(middle + QPointF(0, 20), Layout()));
    QCOMPARE(LastDrawingReopened(), measure.Save());
  }

  // A planet's price line typed in the panel: one step, drawn where the body's longitude
  // stands at the price a degree (the Sun at about 283.3 degrees on 4 January 2024 is
  // 11.33 at 0.04 a degree), kept by the workspace.
  void aPlanetsLineStandsAtItsLongitudeTurnedIntoPrice() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->ToolField()->setText("planet:Sun,geo,0.04");
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("planet:Sun,geo,0.04"));
    const ChartDrawing& planet = *chart.Part().Drawings().back();
    // The middle of bar 2 (4 January) is its noon.
    const double noon = velmora::DayJulianDay(velmora::DayOfDateText("2024.0104")) + 0.5;
    const double price = 0.04 * velmora::GeocentricPlace(velmora::Body::Sun, noon).longitude;
    const ChartLayout layout = Layout();
    QVERIFY(planet.Hits(QPointF(layout.X(2.5), layout.Y(price)), layout));
    QVERIFY(!planet.Hits(QPointF(layout.X(2.5), layout.Y(price - 1)), layout));
    QCOMPARE(LastDrawingReopened(), planet.Save());
    // A price a degree the chart's notation does not read is refused as one box.
    chart.Panel()->ToolField()->setText("planet:Sun,geo,x");
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports().size(), 1);
    QCOMPARE(chart.Part().Drawings().size(), std::size_t{1});
  }

  // The sky's events typed in the panel: a mark at each event of the bodies in view, where
  // a click chooses it (the Sun and Mercury in January 2024: Mercury turned direct on the
  // 2nd at 03:08 UT), written in glyphs, kept by the workspace.
  void theSkysEventsAreMarkedOnTheTimeAxis() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->ToolField()->setText("events:Sun,Mercury");
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    const ChartDrawing& events = *chart.Part().Drawings().back();
    QCOMPARE(events.Label(), QString("events:Sun,Mercury"));
    const ChartLayout layout = Layout();
    // 2 January is bar 0: its 03:08 lies an eighth of the way across it.
    const double station = layout.X(0 + (3 + 8 / 60.0) / 24);
    QVERIFY(events.Hits(QPointF(station, layout.Plot().center().y()), layout));
    QVERIFY(!events.Hits(QPointF(layout.X(0.5), layout.Plot().center().y()), layout));
    QCOMPARE(QString::fromStdString(velmora::SkyEventGlyphs({0, velmora::Body::Mercury, std::nullopt, 0, false, std::nullopt})),
             QString::fromUtf8("☿ D"));
    QCOMPARE(LastDrawingReopened(), events.Save());
  }

  // The panel lists the tools: unticked, one is hidden (not drawn, not hit, kept by the
  // workspace) as one step; chosen there, it is chosen on the chart; Delete there removes it.
  void thePanelListsTheToolsToHideChooseAndDelete() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    for (const char* tool : {"levels:2024.0103,high", "levels:2024.0104,low"}) {
      chart.Panel()->ToolField()->setText(tool);
      QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    }
    QListWidget* list = chart.Panel()->ToolsList();
    QCOMPARE(list->count(), 2);
    QVERIFY(list->isVisibleTo(chart.Panel()));
    QCOMPARE(list->item(1)->text(), QString("levels:2024.0104,low"));
    list->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Hide levels:2024.0103,high"));
    QVERIFY(chart.Part().IsHidden(0));
    const ChartLayout layout = Layout();
    const QPoint on15 = QPointF(layout.X(3), layout.Y(15)).toPoint();
    QTest::mouseClick(View(), Qt::LeftButton, {}, on15);
    QCOMPARE(View()->Content().chosenDrawing, std::optional<std::size_t>());
    SquareDocument other;
    ChartPart loaded(other);
    loaded.Load(chart.Part().SaveToFile(), kWorkspaceVersion);
    QVERIFY(loaded.IsHidden(0));
    QVERIFY(!loaded.IsHidden(1));
    form->Action(Command::Undo)->trigger();
    QVERIFY(!chart.Part().IsHidden(0));
    QCOMPARE(chart.Panel()->ToolsList()->item(0)->checkState(), Qt::Checked);
    chart.Panel()->ToolsList()->setCurrentRow(1);
    QCOMPARE(View()->Content().chosenDrawing, std::optional<std::size_t>(1));
    QTest::keyClick(chart.Panel()->ToolsList(), Qt::Key_Delete);
    QCOMPARE(chart.Part().Drawings().size(), std::size_t{1});
    QCOMPARE(chart.Panel()->ToolsList()->count(), 1);
    QCOMPARE(TakeReports(), QStringList());
  }

  // A confluence bands the other tools' lines where they meet at the last bar in view: the
  // same fan twice at a point a bar meets itself line by line; hidden, a fan counts no more.
  void aConfluenceBandsWhereTheToolsLinesMeet() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->PriceUnitField()->setText("1");
    QTest::keyClick(chart.Panel()->PriceUnitField(), Qt::Key_Return);
    for (const char* tool : {"fan:2024.0104,low", "fan:2024.0104,low", "confluence:0"}) {
      chart.Panel()->ToolField()->setText(tool);
      QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    }
    QCOMPARE(TakeReports(), QStringList());
    const ChartDrawing& confluence = *chart.Part().Drawings().back();
    QCOMPARE(confluence.Label(), QString("confluence:0"));
    // Listed beside the chart, once the view comes to rest: the two fans' lines meet at
    // each ratio. From the low 8 of bar 2, the 1x1 stands at 8 + (last - 2)
    // at the last bar in view.
    QListWidget* zones = chart.Panel()->ConfluenceList();
    const auto oneByOne = [&] { return 8 + static_cast<double>(Layout().LastBar() - 2); };
    const auto oneByOneZone = [&] {
      return zones->findItems(QString("%1 to %1: 2 lines (fan:2024.0104,low 1x1, fan:2024.0104,low 1x1)").arg(oneByOne()),
                              Qt::MatchExactly);
    };
    QTRY_COMPARE(oneByOneZone().size(), 1);
    const ChartLayout layout = Layout();
    const QPointF onIt(layout.Plot().center().x(), layout.Y(oneByOne()));
    QVERIFY(confluence.Hits(onIt, layout));
    QVERIFY(!confluence.Hits(onIt + QPointF(0, 30), layout));
    chart.Part().SetHidden(1, true);
    QVERIFY(!confluence.Hits(onIt, Layout()));
    QVERIFY(oneByOneZone().isEmpty());
    chart.Part().SetHidden(0, true);  // no lines left to meet
    QVERIFY(zones->isHidden());
    QCOMPARE(LastDrawingReopened(), confluence.Save());
  }

  // Two pivots carry their levels at once, each line written with its angle and price.
  void severalPivotsCarryTheirLevels() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    for (const char* tool : {"levels:2024.0103,high", "levels:2024.0104,low"}) {
      chart.Panel()->ToolField()->setText(tool);
      QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    }
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(chart.Part().Drawings().size(), std::size_t{2});
    const ChartLayout layout = Layout();
    const double x = layout.X(3);
    // 15 itself and 8 turned by 90 degrees, (sqrt 8 + 0.5)^2 = 11.08.
    QVERIFY(chart.Part().Drawings()[0]->Hits(QPointF(x, layout.Y(15)), layout));
    QVERIFY(chart.Part().Drawings()[1]->Hits(QPointF(x, layout.Y(11.0784)), layout));
    QVERIFY(!chart.Part().Drawings()[1]->Hits(QPointF(x, layout.Y(10.3)), layout));  // between its +45° 9.48 and +90°
  }

  // Swing lines join the rule's pivots in order, a click on any leg choosing them; a text
  // that is not theirs is refused saying what is.
  void swingLinesJoinThePivots() {
    ImportBars();  // by bars:1,1: the high 15 of bar 1, the low 8 of bar 2, the high 20 of bar 4
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->ToolField()->setText("swings:labels");
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    const ChartDrawing& swings = *chart.Part().Drawings().back();
    QCOMPARE(swings.Save().value("text").toString(), QString("swings:labels"));
    const auto between = [&](double bar1, double price1, double bar2, double price2) {
      return QPointF((Layout().X(bar1 + 0.5) + Layout().X(bar2 + 0.5)) / 2, (Layout().Y(price1) + Layout().Y(price2)) / 2);
    };
    QVERIFY(swings.Hits(between(1, 15, 2, 8), Layout()));
    QVERIFY(swings.Hits(between(2, 8, 4, 20), Layout()));
    QVERIFY(!swings.Hits(between(1, 15, 4, 20), Layout()));
    chart.Panel()->ToolField()->setText("swings:all");
    RunHandler([&] { QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return); });
    QCOMPARE(TakeReports(),
             QStringList{"'swings:all' is not swing lines: swings, or swings:labels for each leg's range, bars and days."});
  }

  // A tool placed on weekly bars is drawn on weekly bars only: on the file's own bars the
  // same day's low is another bar, where the fan means nothing. The workspace keeps it.
  void aToolIsDrawnOnThePeriodItWasPlacedOn() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->PriceUnitField()->setText("1");
    QTest::keyClick(chart.Panel()->PriceUnitField(), Qt::Key_Return);
    chart.Part().SetPeriod(velmora::BarPeriod::Week);
    chart.Panel()->ToolField()->setText("fan:2024.0108,low");  // the week of the 8th, the low 11
    QTest::keyClick(chart.Panel()->ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    const ChartDrawing& fan = *chart.Part().Drawings().back();
    QCOMPARE(fan.Save().value("period").toString(), QString("week"));
    const auto anchorOf = [&](std::int64_t bar, double low) {
      return QPointF(Layout().X(static_cast<double>(bar) + 0.5), Layout().Y(low));
    };
    QVERIFY(fan.Hits(anchorOf(1, 11), Layout()));
    chart.Part().SetPeriod(velmora::BarPeriod::File);
    QVERIFY(!fan.Hits(anchorOf(4, 12), Layout()));  // the 8th's bar among the days, its low 12
    chart.Part().SetPeriod(velmora::BarPeriod::Week);
    QVERIFY(fan.Hits(anchorOf(1, 11), Layout()));
  }

  // A fan typed in the panel draws at the price unit typed there, each one step; with the
  // scale locked its 1x1 runs at 45 degrees on the screen's pixels; the workspace keeps the
  // unit, the lock and the fan, and the reopened chart draws its 1x1 at 45 degrees again.
  void aFanDrawsAtThePriceUnitAndItsOneByOneIsAt45Degrees() {
    ImportBars();
    ChartPanel& panel = *form->Module<ChartModule>().Panel();
    // A unit of whole points that shows 20 of them over the plot's height when locked.
    const int unit = static_cast<int>(std::ceil(20 * View()->ViewState().barPixels / Layout().Plot().height()));
    panel.PriceUnitField()->setText(QString::number(unit));
    QTest::keyClick(panel.PriceUnitField(), Qt::Key_Return);
    QCOMPARE(form->Module<ChartModule>().Part().Texts().priceUnit, QString("%1/1").arg(unit));
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Price unit %1").arg(unit));
    panel.ToolField()->setText("fan:2024.0104,low");  // the low 8 of bar 2
    QTest::keyClick(panel.ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("fan:2024.0104,low"));
    QVERIFY(dynamic_cast<const FanDrawing*>(form->Module<ChartModule>().Part().Drawings().back().get()));
    panel.LockScaleBox()->setChecked(true);
    QVERIFY(View()->ViewState().lockScale);
    const auto verifyOneByOneAt45Degrees = [&](double anchorPrice) {
      // From the anchor, the 1x1's pixels rise one for one across.
      const ChartLayout layout = Layout();
      const QImage shown = View()->grab().toImage();
      const QPointF anchor(layout.X(2.5), layout.Y(anchorPrice));
      for (const int across : {25, 50, 75}) {
        bool onLine = false;
        for (int off = -1; off <= 1; ++off) {
          const QPoint pixel = QPointF(anchor.x() + across, anchor.y() - across + off).toPoint();
          onLine |= SameColour(shown.pixelColor(pixel), ChartColours{}.drawing);
        }
        QVERIFY2(onLine, qPrintable(QString("%1 px across").arg(across)));
      }
    };
    verifyOneByOneAt45Degrees(8);
    // A tool's text that does not read, or a day without a bar, is one box and no step.
    const int steps = form->Document().UndoStack()->count();
    for (const char* bad : {"fan:2024.0104", "fan:2024.0106,low"}) {
      panel.ToolField()->setText(bad);
      QTest::keyClick(panel.ToolField(), Qt::Key_Return);
      QCOMPARE(TakeReports().size(), 1);
    }
    QCOMPARE(form->Document().UndoStack()->count(), steps);
    const QString workspace = dir.filePath("fan.velmora");
    form->SaveWorkspace(workspace);
    form.reset();
    OpenWindow();
    form->OpenWorkspace(workspace);
    QCOMPARE(TakeReports(), QStringList());
    QVERIFY(form->Module<ChartModule>().Panel()->LockScaleBox()->isChecked());
    QCOMPARE(form->Module<ChartModule>().Panel()->PriceUnitField()->text(), QString::number(unit));
    QCOMPARE(form->Module<ChartModule>().Part().Drawings().back()->Label(), QString("fan:2024.0104,low"));
    verifyOneByOneAt45Degrees(8);
    // In cents, at a unit of 0.50 a bar, the same.
    form->Module<ChartModule>().ImportHistory(
        WriteFile("cents.csv", "Date,Open,High,Low,Close\n2024-01-02,10.00,10.50,9.80,10.20\n2024-01-03,10.20,11.00,10.10,10.90\n"
                               "2024-01-04,10.90,11.20,9.70,10.60\n2024-01-05,10.60,10.90,10.20,10.80\n"),
        velmora::SlashedDates::Unknown);
    ChartView view = View()->ViewState();
    view.firstBar = 0;
    view.barPixels = 60;
    View()->SetViewState(view);
    ChartPanel& reopened = *form->Module<ChartModule>().Panel();
    reopened.PriceUnitField()->setText("0.50");
    QTest::keyClick(reopened.PriceUnitField(), Qt::Key_Return);
    reopened.ToolField()->setText("fan:2024.0104,low");
    QTest::keyClick(reopened.ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    verifyOneByOneAt45Degrees(9.70);
  }

  // The price unit of the chosen pivot and the pivot before it: the high 20 of bar 4 and
  // the low 8 of bar 2 are 12 apart over 2 bars, 6 a bar; the first pivot has none before.
  void thePriceUnitIsTakenFromTwoPivots() {
    ImportBars();
    ClickPivot(4, true);
    form->Action(Command::UnitOfPivots)->trigger();
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(form->Module<ChartModule>().Part().Texts().priceUnit, QString("6/1"));
    QCOMPARE(form->Module<ChartModule>().Panel()->PriceUnitField()->text(), QString("6"));
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Price unit 6"));
    const velmora::Pivot& first = form->Module<ChartModule>().Part().Pivots().front();
    ClickPivot(static_cast<std::int64_t>(first.bar), first.high);
    form->Action(Command::UnitOfPivots)->trigger();
    QCOMPARE(TakeReports(), QStringList{"No pivot of the rule comes before the chosen one: a price unit needs two pivots."});
    form->Action(Command::Undo)->trigger();  // the choice of the first pivot
    form->Action(Command::Undo)->trigger();  // the unit
    QCOMPARE(form->Module<ChartModule>().Panel()->PriceUnitField()->text(), QString());
  }

  // Squaring the low 8 of bar 2 at 2 a bar: 4 bars, its time line at bar 6, its half at bar
  // 4; kept as its text.
  void aSquaringOfPriceDrawsItsTimeLines() {
    ImportBars();
    ChartPanel& panel = *form->Module<ChartModule>().Panel();
    panel.PriceUnitField()->setText("2");
    QTest::keyClick(panel.PriceUnitField(), Qt::Key_Return);
    panel.ToolField()->setText("squaring:2024.0104,low");
    QTest::keyClick(panel.ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    const auto& drawing = form->Module<ChartModule>().Part().Drawings().back();
    QCOMPARE(drawing->Label(), QString("squaring:2024.0104,low"));
    const ChartLayout layout = Layout();
    const int middle = layout.Plot().center().y();
    QVERIFY(drawing->Hits(QPointF(layout.X(6.5), middle), layout));
    QVERIFY(drawing->Hits(QPointF(layout.X(4.5), middle), layout));
    QVERIFY(!drawing->Hits(QPointF(layout.X(7.5), middle), layout));  // 1/4 and 1/3 at 3, 2/3 and 3/4 at 5
    QVERIFY(SameDrawing(LoadDrawing(drawing->Save()).get(), drawing.get()));
    // A Square of 52 from there: its side 52 bars on and 52 units (104) up, off this plot;
    // its anchor's own price is a side, across the plot at 8.
    panel.ToolField()->setText("square:2024.0104,low,52");
    QTest::keyClick(panel.ToolField(), Qt::Key_Return);
    QCOMPARE(TakeReports(), QStringList());
    const auto& square = form->Module<ChartModule>().Part().Drawings().back();
    QCOMPARE(square->Label(), QString("square:2024.0104,low,52"));
    QVERIFY(square->Hits(QPointF(Layout().Plot().center().x(), Layout().Y(8)), Layout()));
    QVERIFY(!square->Hits(QPointF(Layout().Plot().center().x(), Layout().Y(14)), Layout()));
    QVERIFY(SameDrawing(LoadDrawing(square->Save()).get(), square.get()));
  }

  // The first import shows the chart over half the window; a zoom leaves the last bar in
  // view where it stands; View > Go to a date scrolls to any day; View > Zoom the chart to
  // all bars shows every bar.
  void theChartOpensHalfTheWindowZoomsAboutTheLastBarAndFitsAll() {
    ImportBars();
    const int dockWidth = form->findChild<QDockWidget*>("chartDock")->width();
    QVERIFY2(dockWidth >= form->width() * 2 / 5, qPrintable(QString("%1 of %2").arg(dockWidth).arg(form->width())));
    ChartView view = View()->ViewState();  // the 7 bars and one to come across the plot
    view.firstBar = 0;
    view.barPixels = PlotOf(View()->rect()).width() / 8.0;
    View()->SetViewState(view);
    const double lastBarEnd = Layout().X(7);
    View()->Zoom(0.5, Layout().Plot().left() + 10);  // narrower bars, asked about the left edge
    QVERIFY2(std::abs(Layout().X(7) - lastBarEnd) < 1, qPrintable(QString("%1 %2").arg(Layout().X(7)).arg(lastBarEnd)));
    View()->Zoom(1.5, Layout().Plot().left() + 10);
    QVERIFY2(std::abs(Layout().X(7) - lastBarEnd) < 1, qPrintable(QString("%1 %2").arg(Layout().X(7)).arg(lastBarEnd)));
    // Go to a date: one to come, Monday 2024.0115, stands in the plot's middle.
    form->Module<ChartModule>().GoToDate("2024.0115");
    const ChartLayout there = Layout();
    QCOMPARE(there.WhenTextOfBar(static_cast<std::int64_t>(std::floor(there.BarAt(there.Plot().center().x() + 0.5)))),
             QString("2024.0115"));
    QVERIFY_THROWS_EXCEPTION(velmora::Error, form->Module<ChartModule>().GoToDate("2024.1340"));
    form->Action(Command::FitChart)->trigger();
    QCOMPARE(Layout().FirstBar(), std::int64_t{0});
    QCOMPARE(Layout().LastBar(), std::int64_t{6});
    QVERIFY(Layout().X(7) <= Layout().Plot().right() + 1);  // every bar, at most the widest bars
  }

  // A file of closes alone is drawn as a line through them, not as floating dashes; the
  // "Line" box says so and turns it back into bars.
  void aFileOfClosesAloneIsDrawnAsALine() {
    // Many closes, shown from the last as the dock is laid out.
    QByteArray many = "Date,Open,High,Low,Close\n";
    for (int day = 0; day < 300; ++day) {
      const QByteArray close = QByteArray::number(400 + day % 17);
      many += QDate(2020, 1, 1).addDays(day).toString("yyyy-MM-dd").toUtf8() + "," + close + "," + close + "," + close + "," +
              close + "\n";
    }
    form->Module<ChartModule>().ImportHistory(WriteFile("many.csv", many), velmora::SlashedDates::Unknown);
    QVERIFY(QTest::qWaitForWindowExposed(View()));
    QCoreApplication::processEvents();
    QVERIFY(View()->ViewState().closesLine);
    QVERIFY2(Layout().X(300) > Layout().Plot().right() - 3 * View()->ViewState().barPixels,
             qPrintable(QString("%1 of %2").arg(Layout().X(300)).arg(Layout().Plot().right())));
    form->Module<ChartModule>().ImportHistory(
        WriteFile("closes.csv", "Date,Open,High,Low,Close\n2024-01-02,10,10,10,10\n2024-01-03,14,14,14,14\n"
                                "2024-01-04,12,12,12,12\n2024-01-05,18,18,18,18\n"),
        velmora::SlashedDates::Unknown);
    QVERIFY(QTest::qWaitForWindowExposed(View()));
    QVERIFY(View()->ViewState().closesLine);
    QVERIFY(form->Module<ChartModule>().Panel()->LineBox()->isChecked());
    ChartView view = View()->ViewState();
    view.firstBar = 0;
    view.barPixels = PlotOf(View()->rect()).width() / 5.0;
    View()->SetViewState(view);
    // Half way between two closes the line passes their mean.
    const ChartLayout layout = Layout();
    const QImage shown = View()->grab().toImage();
    bool onLine = false;
    for (int off = -2; off <= 2; ++off)
      onLine |= SameColour(shown.pixelColor(static_cast<int>(layout.X(1)), static_cast<int>(layout.Y(12)) + off), ChartColours{}.text);
    QVERIFY(onLine);
    form->Module<ChartModule>().Panel()->LineBox()->setChecked(false);
    QVERIFY(!View()->ViewState().closesLine);
  }

  void aDamagedFileIsRefusedWithItsLineAndChangesNothing() {
    const QString bad = WriteFile("bad.csv", "Date,Open,High,Low,Close\n2024-01-02,1,2,1,1\n2024-01-03,1,2,3,1\n");
    RunHandler([&] { form->Module<ChartModule>().ImportHistory(bad, velmora::SlashedDates::Unknown); });
    QCOMPARE(TakeReports(), QStringList{bad + ":3: the high '2' is below the low '3'"});
    QVERIFY(!form->Module<ChartModule>().Part().History());
    QCOMPARE(form->Document().UndoStack()->count(), 0);
    // A file whose slashed dates read both ways asks which part is the month.
    const QString slashed = WriteFile("slashed.csv", "Date,Open,High,Low,Close\n02/01/2024,1,2,1,1\n03/01/2024,1,2,1,1\n");
    QString asked;
    ModalScript answer({[&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      asked = box->text();
      for (QAbstractButton* button : box->buttons())
        if (button->text() == "&Day first") button->click();
    }});
    form->Module<ChartModule>().ImportHistory(slashed, velmora::SlashedDates::Unknown);
    QVERIFY(answer.Done());
    QVERIFY2(asked.contains("slashed.csv reads month first and day first alike"), qPrintable(asked));
    QCOMPARE(form->Module<ChartModule>().Part().History()->bars.back().Day(), std::chrono::sys_days{std::chrono::year{2024} / 1 / 3});
    QCOMPARE(form->Module<ChartModule>().Part().Texts().slashedDates, QString("dmy"));
  }

  // The chart's picture and page are headed with the file and the rule they show.
  void theChartIsSavedAsAPictureOrAPageWithItsTitle() {
    ImportBars();
    const QString png = dir.filePath("chart.png"), pdf = dir.filePath("chart.pdf");
    form->Module<ChartModule>().SaveChart(png);
    form->Module<ChartModule>().SaveChart(pdf);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(1600, 900));
    int dark = 0;  // the title's black text in the heading (the chart draws no black there)
    for (int x = 0; x < 600; ++x)
      for (int y = 0; y < 30; ++y) {
        const QColor pixel = image.pixelColor(x, y);
        dark += std::max({pixel.red(), pixel.green(), pixel.blue()}) < 60 ? 1 : 0;
      }
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    QFile page(pdf);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().startsWith("%PDF"));
  }

  void centringOnThePivotIsOneStep() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    ImportBars();
    ClickPivot(4, true);
    form->Action(Command::CentreOnPivot)->trigger();
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), QString("20"));
    QCOMPARE(Cell(4, 4), QString("20"));
    form->Action(Command::Undo)->trigger();
    QCOMPARE(Cell(4, 4), QString("1"));
    // With a price map, the map starts at the pivot's price: the centre cell is the pivot.
    form->Document().SetPriceMap(PriceMapTexts{"1", "0.5"});
    form->Action(Command::CentreOnPivot)->trigger();
    QCOMPARE(form->Document().PriceMapSet()->start, QString("20"));
    QCOMPARE(Cell(4, 4), QString("20.0"));
    QCOMPARE(TakeReports(), QStringList());
  }

  // A whole price written with decimals is whole; one between whole numbers is refused.
  void centringOnAPivotWrittenWithDecimals() {
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    form->Module<ChartModule>().ImportHistory(
        WriteFile("decimals.csv", "Date,Open,High,Low,Close\n2024-01-02,10.00,12.00,9.00,11.00\n"
                                  "2024-01-03,11.00,20.50,10.00,14.00\n2024-01-04,12.00,13.00,8.00,9.00\n"),
        velmora::SlashedDates::Unknown);
    form->Module<ChartModule>().Part().ChoosePivot(ChosenPivot{2, false});  // the low 8.00
    form->Action(Command::CentreOnPivot)->trigger();
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), QString("8"));
    QCOMPARE(Cell(4, 4), QString("8"));
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Centre on 8.00"));
    form->Module<ChartModule>().Part().ChoosePivot(ChosenPivot{1, true});  // the high 20.50
    form->Action(Command::CentreOnPivot)->trigger();
    QCOMPARE(TakeReports(), QStringList{"The pivot's price 20.50 is not a whole number of the square: set a price map "
                                        "(Tools > Price map) to centre on it."});
    QCOMPARE(Cell(4, 4), QString("8"));
  }

  // A pivot's levels are its price's, wherever the map starts; a market off the map says so
  // once, on import, and its pivots still draw their levels.
  void aPivotsLevelsAreItsPricesOwnAndAMarketOffTheMapSaysSo() {
    ImportBars();
    ClickPivot(4, true);  // the high 20
    const auto levelAt = [this](const QString& label) {
      for (const auto& line : View()->Content().derived)
        if (line->Label() == label) return dynamic_cast<const LevelDrawing&>(*line).Price();
      return -1.0;
    };
    // In quarter points 20 is 80 increments: -90 degrees is (sqrt 80 - 0.5)^2 / 4 = 15.59.
    const double expected = std::pow(std::sqrt(80.0) - 0.5, 2) / 4;
    for (const char* start : {"1", "12", "20"}) {
      form->Document().SetPriceMap(PriceMapTexts{start, "0.25"});
      QVERIFY2(std::abs(levelAt(QString::fromUtf8("-90°")) - expected) < 1e-9, start);
    }
    // An index's map, then a currency: one box, and the levels drawn all the same.
    form->Document().SetPriceMap(PriceMapTexts{"4820.50", "0.25"});
    QString said;
    ModalScript answer({[&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      said = box->text();
      box->accept();
    }});
    form->Module<ChartModule>().ImportHistory(
        WriteFile("eurusd.csv", "Date,Open,High,Low,Close\n2024-01-02,1.0950,1.0960,1.0890,1.0893\n"
                                "2024-01-03,1.0893,1.0990,1.0880,1.0950\n2024-01-04,1.0950,1.0960,1.0850,1.0893\n"),
        velmora::SlashedDates::Unknown);
    QVERIFY(answer.Done());
    QVERIFY2(said.startsWith("The last close of this market lies off the price map (from 4820.50, 0.25 a number): "
                             "Price 1.0893 stands at number"),
             qPrintable(said));
    form->Module<ChartModule>().Part().ChoosePivot(ChosenPivot{1, true});  // the high 1.0990
    QVERIFY(levelAt(QString::fromUtf8("0°")) > 1.0989 && levelAt(QString::fromUtf8("0°")) < 1.0991);
    QCOMPARE(TakeReports(), QStringList());
  }

  // A bar written to the file while the program runs is taken once the file is still; the
  // chart that showed the last bar shows the new one. A row that does not read is reported
  // once, however often the file is read again in that state.
  void theFileIsReadAgainWhenItGrowsOnDisk() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    ChartView view = View()->ViewState();
    view.barPixels = 20;
    view.firstBar = 7 - PlotOf(View()->rect()).width() / view.barPixels;  // the last bar at the right edge
    View()->SetViewState(view);
    QCOMPARE(Layout().LastBar(), 6);
    QFile file(dir.filePath("bars.csv"));
    QVERIFY(file.open(QIODevice::Append));
    file.write("2024-01-11,17,18,16,17\n");
    file.close();
    QTRY_COMPARE_WITH_TIMEOUT(chart.Part().History()->bars.size(), std::size_t{8}, 10000);
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Reload bars.csv"));
    QCOMPARE(Layout().LastBar(), 7);
    QVERIFY(file.open(QIODevice::Append));
    file.write("2024-01-12,1,x,1,1\n");
    file.close();
    QStringList reports;
    QTRY_VERIFY_WITH_TIMEOUT(!(reports += TakeReports()).isEmpty(), 10000);
    QCOMPARE(reports, QStringList{dir.filePath("bars.csv") + ":10: 'x' is not a price."});
    RunHandler([&] { chart.ReloadHistory(false); });
    QCOMPARE(TakeReports(), QStringList());
    QCOMPARE(chart.Part().History()->bars.size(), std::size_t{8});
  }

  // Tools > Scan markets over a folder: the lines near each market's last bar, a file that
  // does not read said under the table, and a row that opens its market's chart.
  void theScannerListsAFoldersLinesAndOpensAMarket() {
    QTemporaryDir folder;
    QFile good(folder.filePath("market.csv"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(kBars);
    good.close();
    QFile bad(folder.filePath("broken.csv"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("Date,Open,High,Low,Close\n2024-01-02,1,x,1,1\n");
    bad.close();
    ScanDialog* scan = form->Module<ToolsModule>().ShowScan();
    scan->SetFolder(folder.path());
    scan->SetRule("bars:1,1");
    RunHandler([&] { scan->Scan(); });
    QCOMPARE(TakeReports(), QStringList());
    QVERIFY(!scan->Rows().empty());
    QVERIFY(std::ranges::all_of(scan->Rows(), [&](const velmora::ScanRow& row) {
      return QString::fromStdString(row.text).startsWith(good.fileName() + '\t');
    }));
    QVERIFY2(scan->Summary().contains("1 did not read: " + bad.fileName() + ":2: 'x' is not a price"), qPrintable(scan->Summary()));
    emit scan->Table()->activated(scan->Table()->model()->index(0, 0));
    QCOMPARE(form->Module<ChartModule>().Part().Texts().dataPath, good.fileName());
    QCOMPARE(form->Module<ChartModule>().Part().History()->bars.size(), std::size_t{7});
  }

  // A tool placed with the mouse: its kind chosen in Tools > Place with the mouse, a click
  // on a bar's low anchors a fan there as one step (over any line drawn there), and a click
  // chooses a pivot again after it; a square of a range takes two clicks, from a low to a
  // high; chosen again, a placement is called off.
  void aToolIsPlacedByClickingItsAnchors() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->PriceUnitField()->setText("1");
    QTest::keyClick(chart.Panel()->PriceUnitField(), Qt::Key_Return);
    QUndoStack& undo = *form->Document().UndoStack();
    const int before = undo.index();
    form->Action(Command::PlaceFan)->trigger();
    QVERIFY(form->Action(Command::PlaceFan)->isChecked());
    ClickPivot(2, false);
    QCOMPARE(chart.Part().Drawings().back()->Label(), QString("fan:2024.0104,low"));
    QCOMPARE(undo.index(), before + 1);
    QVERIFY(!chart.Part().Chosen());
    ClickPivot(1, true);  // chooses, as before
    QCOMPARE(chart.Part().Chosen(), std::optional<ChosenPivot>(ChosenPivot{1, true}));
    form->Action(Command::PlaceBox)->trigger();
    ClickPivot(2, false);  // on the fan's anchor: the placement takes it
    QCOMPARE(chart.Part().Drawings().size(), std::size_t{1});  // the second anchor awaited
    QCOMPARE(form->statusBar()->currentMessage(), QString("Now click the bar's high or low it ends at"));
    ClickPivot(4, true);
    QCOMPARE(chart.Part().Drawings().back()->Label(), QString("box:2024.0104,low,2024.0108,high,pricetime"));
    form->Action(Command::PlaceLevels)->trigger();
    form->Action(Command::PlaceLevels)->trigger();  // called off
    ClickPivot(2, false);
    QCOMPARE(chart.Part().Drawings().size(), std::size_t{2});
    QCOMPARE(TakeReports(), QStringList());
  }

  // A price line's alert fired by a reload is said once: in the status bar and in the list
  // of alerts fired, and not again when the file is read again without a new bar.
  void anAlertFiredByAReloadIsListedOnce() {
    ImportBars();
    ChartModule& chart = form->Module<ChartModule>();
    chart.Panel()->PriceLineField()->setText("21");
    QTest::keyClick(chart.Panel()->PriceLineField(), Qt::Key_Return);
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(View()->width() / 3, static_cast<int>(Layout().Y(21))));
    for (QAction* menu : form->menuBar()->actions())  // the states a menu shows are those of its opening
      if (menu->text() == "&Tools") emit menu->menu()->aboutToShow();
    QVERIFY(form->Action(Command::AlertOnLine)->isEnabled());
    form->Action(Command::AlertOnLine)->trigger();
    QCOMPARE(form->Document().UndoStack()->undoText(), QString("Alert on Price line 21"));
    QCOMPARE(chart.Panel()->ToolsList()->item(0)->text(), QString("Price line 21 (alert)"));
    QFile file(dir.filePath("bars.csv"));
    QVERIFY(file.open(QIODevice::Append));
    file.write("2024-01-11,17,22,16,21\n");
    file.close();
    chart.ReloadHistory(true);
    QCOMPARE(chart.Alerts()->List()->count(), 1);
    QVERIFY(chart.Alerts()->List()->item(0)->text().endsWith("21 reached by the bar of 2024.0111"));
    QCOMPARE(form->statusBar()->currentMessage(), QString("Alert: 21 reached by the bar of 2024.0111"));
    chart.ReloadHistory(true);
    QCOMPARE(chart.Alerts()->List()->count(), 1);
  }

  // A change on disk whose reload comes after the chart left the file (its import undone)
  // reads nothing and says nothing.
  void aReloadAfterTheImportIsUndoneSaysNothing() {
    ImportBars();
    QFile file(dir.filePath("bars.csv"));
    QVERIFY(file.open(QIODevice::Append));
    file.write("2024-01-11,17,18,16,17\n");
    file.close();
    QTest::qWait(100);  // the watcher has seen the change
    while (form->Document().UndoStack()->canUndo()) form->Document().UndoStack()->undo();
    QVERIFY(form->Module<ChartModule>().Part().Texts().dataPath.isEmpty());
    QTest::qWait(1500);
    QCOMPARE(TakeReports(), QStringList());
  }

  void aWorkspaceReopensItsChartOrSaysWhatBecameOfTheFile() {
    ImportBars();
    ClickPivot(4, true);
    ChartView view = View()->ViewState();
    view.firstBar = 1.5;
    View()->SetViewState(view);
    const QString workspace = dir.filePath("chart.velmora");
    form->SaveWorkspace(workspace);
    form.reset();
    OpenWindow();
    form->OpenWorkspace(workspace);
    QVERIFY(form->Module<ChartModule>().Part().History());
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::optional(ChosenPivot{4, true}));
    QCOMPARE(View()->ViewState(), view);
    QCOMPARE(form->Module<ChartModule>().Part().Pivots().size(), std::size_t{4});
    // A bar appended since is taken, and the pivot and the view stay.
    WriteFile("bars.csv", QByteArray(kBars) + "2024-01-11,17,18,16,17\n");
    form.reset();
    OpenWindow();
    form->OpenWorkspace(workspace);
    QCOMPARE(form->Module<ChartModule>().Part().History()->bars.size(), std::size_t{8});
    QCOMPARE(form->Module<ChartModule>().Part().Texts().chosenPivot, std::optional(ChosenPivot{4, true}));
    QCOMPARE(View()->ViewState(), view);
    // The file changed before its end: one box naming it, and the rest of the workspace opens.
    WriteFile("bars.csv", QByteArray(kBars).replace("2024-01-03,11,15", "2024-01-03,11,16"));
    Edit(Control::CentreNumberEdit)->setText("5");
    RunHandler([&] { form->OpenWorkspace(workspace); });
    const QStringList reports = TakeReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.front().contains(dir.filePath("bars.csv") + " has changed"), qPrintable(reports.front()));
    QVERIFY(!form->Module<ChartModule>().Part().History());
    QCOMPARE(form->Document().Path(), workspace);
    QCOMPARE(Edit(Control::CentreNumberEdit)->text(), QString("0"));
  }
};

VELMORA_WINDOW_TEST_MAIN(TestChart)
#include "tst_chart.moc"
