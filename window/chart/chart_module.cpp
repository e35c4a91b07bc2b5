/*
 * Joins the chart's dock to the document, the grid and the program's commands. What the user
 * enters or clicks changes part_, whose Changed signal runs UpdateChart; that builds a new
 * ChartContent and hands it to the view. The highlight and the chosen drawing are kept in the
 * view's content instead, so UpdateChart carries them over. Timers drive the rest: one checks the
 * clock for alerts, one waits until the view rests, and one waits until a changed price file is
 * still. chartRevision_ has to grow when the content or the view changes, since the pivot frames
 * on the grid are cached against it.
 */
#include "chart/chart_module.h"

#include <QCheckBox>
#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include "chart/alerts_window.h"
#include "chart/confluence_drawing.h"
#include "chart/fan_drawing.h"
#include "chart/level_drawing.h"
#include "chart/measure_drawing.h"
#include "chart/natural_square_drawing.h"
#include "chart/pivot_levels_drawing.h"
#include "chart/pivot_lines.h"
#include "chart/planet_line_drawing.h"
#include "chart/sky_marks_drawing.h"
#include "chart/price_line_drawing.h"
#include "chart/price_squaring_drawing.h"
#include "chart/range_square_drawing.h"
#include "chart/swing_lines_drawing.h"
#include "chart/time_line_drawing.h"
#include "document/square_document.h"
#include "engine/bar_periods.h"
#include "engine/bar_places.h"
#include "engine/cell_answers.h"
#include "engine/cell_tool_tip.h"
#include "engine/numeric_text.h"
#include "engine/price_line.h"
#include "engine/sky_marks.h"
#include "engine/swing_legs.h"
#include "engine/trading_calendar.h"
#include "grid/string_grid.h"
#include "support/busy_cursor.h"
#include "support/desktop_notice.h"
#include "support/handler_guard.h"
#include "support/settings.h"

namespace {

// Other pivots framed on the square at most: the latest in the chart's view.
constexpr std::size_t kMostFramedPivots = 5000;
// How often the clock is read for the alerts: a time line's alert comes within this of its moment.
constexpr int kClockCheckMilliseconds = 20'000;

}  // namespace

// Builds the dock and connects the signals. Qt does not support an exception leaving a slot, so
// the calls that may raise an Error are made inside RunHandler.
ChartModule::ChartModule(ModuleContext& context)
    : context_(context), part_(context.Document()), dock_(new QDockWidget("Chart", &context.Window())),
      panel_(new ChartPanel(dock_)),
      alerts_(new AlertsWindow(&context.Window())) {
  // QMainWindow finds a dock by its object name when it saves and restores a layout, so a changed
  // name would lose the dock's saved place.
  dock_->setObjectName("chartDock");
  dock_->setWidget(panel_);
  context.Window().addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->hide();
  SquareDocument& document = context.Document();
  connect(panel_, &ChartPanel::RuleEntered, this, [this](const QString& rule) { RunHandler([&] { part_.SetPivotRule(rule); }); });
  connect(panel_, &ChartPanel::SquaringOrbEntered, this,
          [this](const QString& orb) { RunHandler([&] { part_.SetSquaringOrb(orb); }); });
  connect(panel_, &ChartPanel::PriceUnitEntered, this,
          [this](const QString& unit) { RunHandler([&] { SetPriceUnit(unit); }); });
  connect(panel_, &ChartPanel::ToolEntered, this, [this](const QString& typed) { RunHandler([&] { AddTool(typed); }); });
  // The chosen pivot clicked again is told again: the tool windows take it back.
  connect(View(), &PriceChartView::PivotClicked, this, [this](const ChosenPivot& pivot) {
    // While a tool waits for its clicks, a click on a pivot belongs to the tool and leaves the
    // chosen pivot as it is.
    if (placement_.Armed() != ToolPlacement::Kind::None) return PlaceAt(pivot);
    // UpdateChart tells a choice that differs from the one last sent, so the same pivot clicked
    // again has to be told from here.
    if (pivot == part_.Chosen()) return TellChosenPivot();
    RunHandler([&] { part_.ChoosePivot(pivot); });
  });

  // A price line at a typed price, or at the grain nearest a Shift-click.
  connect(panel_, &ChartPanel::PriceLineEntered, this, [this](const QString& typed) {
    const std::string price = typed.trimmed().toStdString();
    // The price is turned into grains inside a function, because that needs the history, and
    // AddPriceLine first makes sure there is one.
    RunHandler([&] { AddPriceLine([&](const velmora::PriceHistory& history) { return velmora::PriceLineGrains(history, price); }); });
  });
  connect(View(), &PriceChartView::PlaceClicked, this, [this](double, double price) {
    RunHandler([&] { AddPriceLine([&](const velmora::PriceHistory& history) { return velmora::NearestPriceGrains(history, price); }); });
  });
  connect(View(), &PriceChartView::DrawingClicked, this, &ChartModule::ChooseDrawing);
  connect(View(), &PriceChartView::NothingClicked, this, [this] {
    if (part_.History()) context_.Say("No pivot, bar's high or low or line there: click on one to choose it");
  });
  connect(View(), &PriceChartView::DeleteRequested, this,
          [this](std::size_t drawing) { RunHandler([&] { part_.RemoveDrawing(drawing); }); });
  connect(panel_, &ChartPanel::ToolChosen, this, [this](std::size_t drawing) { ChooseDrawing(drawing); });
  connect(panel_, &ChartPanel::ToolShown, this,
          [this](std::size_t drawing, bool shown) { RunHandler([&] { part_.SetHidden(drawing, !shown); }); });
  connect(panel_, &ChartPanel::ToolDeleteRequested, this,
          [this](std::size_t drawing) { RunHandler([&] { part_.RemoveDrawing(drawing); }); });
  // The part is given a function to ask for the view, so what it gets is the view at that moment
  // and not a copy taken earlier.
  part_.SetViewSource([this] { return View()->ViewState(); });
  // The alerts' time lines and events are watched while the program runs.
  clock_.setInterval(kClockCheckMilliseconds);
  connect(&clock_, &QTimer::timeout, this, [this] { CheckClock(); });
  // Checked once at the start too, as the timer's first tick comes a whole interval later.
  CheckClock();
  clock_.start();
  // The pivots in view are framed on the square once the view rests: on a relabelled
  // square finding their cells reads every cell, too much for each step of a drag.
  viewRests_.setSingleShot(true);
  viewRests_.setInterval(150);
  // Starting a running timer begins its wait again, so steps of a drag less than 150 ms apart put
  // the work off until the drag pauses.
  connect(View(), &PriceChartView::ViewChanged, &viewRests_, qOverload<>(&QTimer::start));
  connect(&viewRests_, &QTimer::timeout, this, [this] {
    // The bars in view decide which pivots are framed. Without a new revision FramePivots would
    // keep the cells of the earlier view.
    ++chartRevision_;
    context_.Grid().viewport()->update();
    ListConfluence();
  });
  connect(&part_, &WorkspacePart::Changed, this, &ChartModule::UpdateChart);
  // A file is read again once it has been still for a moment: a program writing a day's
  // bars writes them in several parts.
  fileStill_.setSingleShot(true);
  fileStill_.setInterval(1000);
  // Each further write starts the wait of one second again, so the file is read after the last of
  // them.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &fileStill_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    // A file saved in the place of the one watched is watched in its turn.
    if (!watcher_.files().contains(part_.Texts().dataPath) && QFileInfo(part_.Texts().dataPath).isFile()) {
      // The watcher drops a file that is removed or replaced, so its list no longer equals the
      // wanted one and WatchFile adds the path again. The timer is started by hand, since the
      // replacing itself may have told nothing about the new file.
      WatchFile();
      fileStill_.start();
    }
  });
  // The chart may have left the file meanwhile (an undo of its import): nothing to read then.
  connect(&fileStill_, &QTimer::timeout, this, [this] {
    if (!part_.Texts().dataPath.isEmpty()) RunHandler([this] { ReloadHistory(false); });
  });
  connect(&part_, &ChartPart::ViewLoaded, this, [this](const ChartView& view) {
    // The four boxes repeat settings of the view, so they are set along with it; otherwise the
    // panel would disagree with the chart it stands beside.
    View()->SetViewState(view);
    panel_->CandlesBox()->setChecked(view.candles);
    panel_->LockScaleBox()->setChecked(view.lockScale);
    panel_->LineBox()->setChecked(view.closesLine);
    panel_->LogScaleBox()->setChecked(view.logScale);
  });
  // The pivot's lines read the price map and the calendar; the cells change only which
  // cells are framed, which FramePivots works out again as the views repaint.
  for (const auto changed : {&SquareDocument::PriceMapChanged, &SquareDocument::TradingDaysChanged})
    connect(&document, changed, this, &ChartModule::UpdateChart);
  connect(dock_, &QDockWidget::visibilityChanged, context.Grid().viewport(), qOverload<>(&QWidget::update));
  // An Undo takes the chart's highlight with it: the choice it showed is gone.
  connect(document.UndoStack(), &QUndoStack::indexChanged, this, [this](int index) {
    // The index falls on an Undo, for example from 5 to 4, and grows on a Redo or a new command,
    // so the comparison with the last index tells them apart.
    if (index < undoIndex_) HighlightOnChart(nullptr);
    undoIndex_ = index;
  });
  ModuleSignals& told = context.Signals();
  connect(&told, &ModuleSignals::CellChosen, this, &ChartModule::HighlightCell);
  connect(&told, &ModuleSignals::DayChosen, this, &ChartModule::HighlightDay);
  connect(&told, &ModuleSignals::LevelChosen, this, &ChartModule::HighlightLevel);
  // The order of slashed dates starts as unknown, and ImportWith asks for it if the file leaves it
  // open.
  connect(&told, &ModuleSignals::PriceFileChosen, this,
          [this](const QString& path) { RunHandler([&] { ImportHistory(path, velmora::SlashedDates::Unknown); }); });
}

// Builds the rows of the chart's commands. Conditions and check marks are given as functions,
// because the history, the chosen drawing and the armed tool they read change after the rows are
// built.
std::vector<CommandRow> ChartModule::Commands() {
  using C = Command;
  const auto hasHistory = [this] { return part_.History() != nullptr; };
  // Makes an action of a member function. The handler is captured by value, as the action is
  // called long after this function has returned.
  const auto busy = [this](void (ChartModule::*handler)()) { return [this, handler] { context_.RunAction([&] { (this->*handler)(); }); }; };
  return {
      {C::ImportHistory, "&File", true, "I&mport price history...",
       "Read your market's bars from a CSV or text file and show them on the chart", {}, 0, {}, {}, {},
       [this] { RunHandler([this] { ImportHistoryAsk(); }); }},
      {C::ReloadHistory, "&File", false, "Re&load price history",
       "Read the chart's price file again: new bars are added, the pivot and tools stay on their bars", {}, 0,
       [this] { return !part_.Texts().dataPath.isEmpty(); }, {}, {},
       [this] { context_.RunAction([this] { ReloadHistory(true); }); }},
      {C::SaveChart, "&File", false, "Save &chart as PNG/PDF...", "Write the chart as it is shown as a PNG picture or a PDF page",
       {}, 0, hasHistory, {}, {}, busy(&ChartModule::SaveChartAs)},
      {C::PrintChart, "&File", false, "Print char&t...", "Preview and print the chart on one page", {}, 0, hasHistory, {}, {},
       busy(&ChartModule::PrintChart)},
      {C::Chart, "&View", false, "&Chart", "Show the imported price history's bars and pivots beside the grid", {}, 0, {},
       {}, [this] { return dock_->isVisible(); }, [this] { dock_->setVisible(context_.Action(C::Chart)->isChecked()); }},
      {C::FitChart, "&View", false, "&Zoom the chart to all bars", "Zoom the chart out to the whole price history",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)}, 0, hasHistory, {}, {}, [this] { View()->FitAll(); }},
      {C::GoToDate, "&View", false, "&Go to a date on the chart...", "Scroll the chart to a day, one to come included", {}, 0,
       hasHistory, {}, {}, [this] {
         RunHandler([this] {
           bool given = false;
           const QString day = QInputDialog::getText(&context_.Window(), "Go to a date", "Date (as 2024.0215):",
                                                     QLineEdit::Normal, {}, &given);
           // Cancel leaves given false, which tells it from an empty text accepted with OK; that
           // one goes on to GoToDate and is read as a date.
           if (given) GoToDate(day);
         });
       }},
      PeriodRow(C::PeriodFile, velmora::BarPeriod::File, "The &file's own bars", "Show the bars as the file holds them"),
      PeriodRow(C::Period5m, velmora::BarPeriod::Minutes5, "&5 minutes", "Show bars of 5 minutes built from the file's"),
      PeriodRow(C::Period15m, velmora::BarPeriod::Minutes15, "&15 minutes", "Show bars of 15 minutes built from the file's"),
      PeriodRow(C::Period60m, velmora::BarPeriod::Minutes60, "&60 minutes", "Show bars of 60 minutes built from the file's"),
      PeriodRow(C::PeriodDay, velmora::BarPeriod::Day, "&Days", "Show a bar a calendar day built from the file's"),
      PeriodRow(C::PeriodWeek, velmora::BarPeriod::Week, "&Weeks", "Show a bar a week, Monday to Sunday, built from the file's"),
      PeriodRow(C::PeriodMonth, velmora::BarPeriod::Month, "&Months", "Show a bar a calendar month built from the file's"),
      {C::AlertOnLine, "&Tools", true, "Al&ert when the chosen line or tool is reached",
       "Fire an alert when a bar read from the file reaches the chosen drawing's price lines (once a bar), or the clock "
       "passes its time lines or the sky's events",
       {}, 0, [this] { return ChosenWatcher().has_value(); }, {},
       [this] { const std::optional<std::size_t> chosen = ChosenWatcher(); return chosen && part_.HasAlert(*chosen); },
       [this] {
         RunHandler([this] {
           // The chosen drawing is looked up when the command runs, not when the row is built, and
           // its alert is turned to the opposite of what it is.
           if (const std::optional<std::size_t> chosen = ChosenWatcher()) part_.SetAlert(*chosen, !part_.HasAlert(*chosen));
         });
       }},
      {C::AlertsFired, "&View", false, "Ale&rts fired", "The alerts the chart's lines fired this session", {}, 0, {}, {}, {},
       [this] {
         alerts_->show();
         // A window that is already shown but lies behind others is not brought forward by show
         // alone.
         alerts_->raise();
       }},
      PlaceRow(C::PlaceFan, ToolPlacement::Kind::Fan, "&Fan", "Click a bar's high or low: Gann's fan from it"),
      PlaceRow(C::PlaceSquaring, ToolPlacement::Kind::Squaring, "&Squaring of its price",
               "Click a bar's high or low: the time lines of its price at the price unit"),
      PlaceRow(C::PlaceSquare, ToolPlacement::Kind::Square, "Square of &144", "Click a bar's high or low: the square of 144 from it"),
      PlaceRow(C::PlaceLevels, ToolPlacement::Kind::Levels, "&Levels and days",
               "Click a bar's high or low: its Square-of-Nine levels and days"),
      PlaceRow(C::PlaceBox, ToolPlacement::Kind::Box, "Square of a &range (two clicks)",
               "Click two bars' highs or lows: the square of the range between them, in price and time"),
      PlaceRow(C::PlaceMeasure, ToolPlacement::Kind::Measure, "&Measure (two clicks)",
               "Click two bars' highs or lows: what stands between them"),
      {C::CentreOnPivot, "&Tools", false, "Centre the square on this pi&vot",
       "Put the chosen pivot's price in the centre cell: Center # on a square of numbers, the price map's start "
       "where there is a map",
       {}, 0, [this] { return part_.Chosen().has_value() && part_.History(); }, {}, {}, busy(&ChartModule::CentreOnPivot)},
      {C::UnitOfPivots, "&Tools", false, "Price &unit of this pivot and the one before",
       "Take the chart's price unit from the chosen pivot and the rule's pivot before it: their price apart over the bars "
       "apart, exactly",
       {}, 0, [this] { return part_.Chosen().has_value() && part_.History(); }, {}, {}, busy(&ChartModule::UnitOfPivots)},
      {C::Evidence, "&Tools", false, "Evi&dence: does this market respect the square?...",
       "How often the chart's pivots stand on the square's angles, time counts, the planets' events and angle lines, "
       "against the same market shuffled",
       {}, 0, hasHistory, {}, {}, [this] { RunHandler([this] { ShowEvidence(); }); }},
  };
}

// A row for one period. It is checked while a history is shown in that period, and choosing it
// hands the period to the part.
CommandRow ChartModule::PeriodRow(Command id, velmora::BarPeriod period, const QString& text, const QString& tip) {
  // Minutes are built from bars of times only.
  const bool minutes = period == velmora::BarPeriod::Minutes5 || period == velmora::BarPeriod::Minutes15 ||
                       period == velmora::BarPeriod::Minutes60;
  return {id, "&View/&Period of the chart's bars", period == velmora::BarPeriod::Minutes5 || period == velmora::BarPeriod::Day,
          text, tip, {}, 0,
          [this, minutes] {
            // The file's own bars are asked, not those shown. With a file of 5-minute bars shown
            // as days, the shown bars are daily, yet 15 minutes can still be built from the file.
            // The first bar stands for the file, so a history must hold at least one.
            const std::shared_ptr<const velmora::PriceHistory>& file = part_.FileHistory();
            return file && !(minutes && file->bars.front().IsDaily());
          },
          {}, [this, period] { return part_.History() && part_.Period() == period; },
          [this, period] { context_.RunAction([&] { part_.SetPeriod(period); }); }};
}

// A row that arms one kind of tool. The clicks themselves arrive later, through PivotClicked and
// PlaceAt.
CommandRow ChartModule::PlaceRow(Command id, ToolPlacement::Kind kind, const QString& text, const QString& tip) {
  return {id, "&Tools/Pla&ce with the mouse", false, text, tip, {}, 0, [this] { return part_.History() != nullptr; }, {},
          [this, kind] { return placement_.Armed() == kind; },
          [this, kind] {
            // Chosen again while it waits for its clicks, the placement is called off.
            placement_.Arm(placement_.Armed() == kind ? ToolPlacement::Kind::None : kind);
            // The view and the message both read the state that Arm has just left: this row's
            // kind, or None when it was called off. A different kind that was waiting is simply
            // replaced.
            View()->SetPlacing(placement_.Armed() != ToolPlacement::Kind::None);
            context_.Say(placement_.Armed() == kind ? "Click the bar's high or low the tool starts at"
                                                    : "A click on the chart chooses again");
          }};
}

void ChartModule::SaveView(ViewsShown& views) const { views.chart = dock_->isVisible(); }

void ChartModule::ShowView(const ViewsShown& views) {
  // A workspace from before the views were kept shows the chart it has.
  if (views.layout.isEmpty()) {
    if (part_.History()) dock_->show();
    return;
  }
  // A chart saved as visible stays hidden when there is no history to show in it.
  dock_->setVisible(views.chart && part_.History());
}

// Builds the view's content anew from the part and the document, then brings the panel, the file
// watcher, the confluence list and the grid into line with it. It runs on the part's changes and
// on changes of the price map or the trading days. The order matters: what the view shows now is
// read before SetContent replaces it, and the chosen pivot is told last, when the new content is
// in place.
void ChartModule::UpdateChart() {
  const SquareDocument& document = context_.Document();
  const std::shared_ptr<const velmora::PriceHistory>& history = part_.History();
  ChartContent content;
  content.history = history;
  content.pivots = part_.Pivots();
  content.extremes = part_.Extremes();
  content.chosen = part_.Chosen();
  content.drawings = part_.Drawings();
  // The hidden flags go by index beside the drawings, so there must be one for each of them, in
  // the same order.
  for (std::size_t i = 0; i < content.drawings.size(); ++i) content.hidden.push_back(part_.IsHidden(i));
  content.unit = part_.PriceUnit();
  content.period = part_.Texts().period;
  const ChartContent& shown = View()->Content();
  content.highlight = shown.highlight;
  // The index is kept while the same drawing still stands at it and is not hidden. With tools A, B
  // and C and B chosen at 1, deleting A puts C at 1, so the choice is dropped and does not slip
  // over to C.
  if (shown.chosenDrawing && *shown.chosenDrawing < content.drawings.size() && !content.Hidden(*shown.chosenDrawing) &&
      SameDrawing(shown.drawings[*shown.chosenDrawing].get(), content.drawings[*shown.chosenDrawing].get()))
    content.chosenDrawing = shown.chosenDrawing;
  ListTools(content);
  if (const std::optional<PriceMapTexts>& map = document.PriceMapSet()) content.axisNotation = map->notation;
  if (history && content.chosen) {
    // A pivot whose price is not on the map (below its first cell) draws no lines.
    try {
      content.derived = PivotLines(*history, *content.chosen, document.CurrentPriceMap(), DatesCalendar(),
                                   velmora::ReadOrb(part_.Texts().squaringOrb.toStdString()));
    } catch (const velmora::Error& error) {
      // The error ends just the pivot's lines: derived stays empty and the rest of the chart is
      // still updated.
      context_.Say(QString("The pivot's levels: %1").arg(error.what()));
    }
  }
  // The histories are compared by address: another object counts as another reading, even of the
  // same file.
  const bool newHistory = history.get() != shownHistory_;
  // The same file read again (grown, or an undo of that): the view stays with its bars.
  const bool sameMarket = newHistory && history && part_.Texts().dataPath == shownPath_ &&
                          part_.Texts().period == shownPeriod_ && shownBars_ > 0;
  // These four are what the next update compares with, so they are set after newHistory and
  // sameMarket have used the old values.
  shownHistory_ = history.get();
  shownPath_ = part_.Texts().dataPath;
  shownPeriod_ = part_.Texts().period;
  shownBars_ = history ? history->bars.size() : 0;
  // Cheap to call on every update, since it returns at once while the right file is watched.
  WatchFile();
  panel_->ShowRule(part_.Texts().rule);
  panel_->ShowSquaringOrb(part_.Texts().squaringOrb);
  // A unit is written in the history's notation, so without a history the field is left empty.
  panel_->ShowPriceUnit(content.unit && history ? QString::fromStdString(velmora::PriceUnitText(*history, *content.unit)) : QString());
  if (sameMarket) {
    // For the same file and period the view keeps its place relative to the last bar. The content
    // is moved away in either branch and must not be read after this.
    View()->SetContentFollowingLastBar(std::move(content));
  } else {
    View()->SetContent(std::move(content));
  }
  // Comes after the content is set, because the list is read from the view.
  ListConfluence();
  if (newHistory && history && !sameMarket) {
    // A file of closes alone (every bar's open, high, low and close the same) is drawn as
    // a line: as bars it would be floating dashes. Then the last bars, followed as the
    // chart is laid out.
    const bool closesAlone = std::ranges::all_of(history->bars, [](const velmora::Bar& bar) {
      return bar.Open() == bar.Close() && bar.High() == bar.Close() && bar.Low() == bar.Close();
    });
    // This works both ways: a file of closes alone turns the line on, and a later file with real
    // highs and lows turns it off again.
    if (closesAlone != View()->ViewState().closesLine) panel_->LineBox()->setChecked(closesAlone);
    View()->ShowLastBars();
  }
  // Raised after the new content is in the view, so that the frames worked out next are those of
  // the new chart.
  ++chartRevision_;
  context_.Grid().viewport()->update();
  // TellChosenPivot works out frames from the view's content and the revision, so both must be up
  // to date by now.
  if (part_.Chosen() != chosenSent_) TellChosenPivot();
}

// Tells the other windows which pivot is chosen and scrolls the grid to its cell. The choice is
// noted as sent before the signal goes out, so an update started by a listener does not tell the
// same choice again.
void ChartModule::TellChosenPivot() {
  const SquareDocument& document = context_.Document();
  const std::shared_ptr<const velmora::PriceHistory>& history = part_.History();
  chosenSent_ = part_.Chosen();
  // Left empty when no pivot is chosen, and sent all the same, so that listeners learn that the
  // choice is gone.
  std::optional<PivotFacts> facts;
  if (chosenSent_ && history) {
    const velmora::Bar& bar = history->bars[static_cast<std::size_t>(chosenSent_->bar)];
    const QString price = QString::fromStdString(PivotPriceForMap(*history, *chosenSent_));
    QString shownPrice = price;
    // The facts carry the price twice: once as it is, and once for display with the document's
    // decimal separator, so 4521.25 may show as 4521,25. Prices in ticks are left as they are
    // written.
    if (!history->ticks) shownPrice.replace('.', QChar(document.DecimalSeparator()));
    facts = PivotFacts{price, shownPrice, bar.Day()};
    // Brings pivotCells_ up to date before it is read; otherwise the grid could scroll to the cell
    // of the pivot chosen before.
    FramePivots();
    if (const std::optional<std::uint64_t> number = pivotCells_.chosen)
      if (const std::optional<GridCell> cell = document.CellOfSpiralNumber(*number)) context_.Grid().ScrollIntoView(*cell);
  }
  emit context_.Signals().PivotChosen(facts);
}

velmora::TradingCalendar ChartModule::DatesCalendar() const {
  const std::optional<TradingDaysTexts>& days = context_.Document().TradingDaysSet();
  // Without trading days set in the document, each calendar day counts.
  return days ? TradingCalendarOf(*days) : velmora::TradingCalendar(velmora::TradingCalendarKind::EveryDay);
}

// Finds the cells of the chosen pivot and of the pivots in view, and keeps them until the
// document's cells or the chart change. FrameOf calls it for a single cell, so without this cache
// each cell asked about would start the whole search again.
void ChartModule::FramePivots() const {
  const std::pair revisions{context_.Document().CellsRevision(), chartRevision_};
  if (pivotFramesFor_ == revisions) return;
  pivotFramesFor_ = revisions;
  // The other pivots framed are those the chart shows: a pan or a zoom frames others.
  const ChartLayout layout(View()->Content(), View()->ViewState(), PlotOf(View()->rect()));
  // The search is held to the bars between the layout's first and last, and to a greatest number
  // of pivots.
  pivotCells_ = FindPivotCells(context_.Document(), part_, layout.FirstBar(), layout.LastBar(), kMostFramedPivots);
}

// Says how a cell is framed for the pivots, if at all. The chosen pivot is tested first, so its
// frame wins on a cell that another pivot shares. With no chosen cell the optional is empty and
// equals no number.
std::optional<RankedFrame> ChartModule::FrameOf(GridCell cell) const {
  FramePivots();
  const std::uint64_t number = context_.Document().SpiralNumberAt(cell);
  if (pivotCells_.chosen == number) return RankedFrame{FrameRank::Pivot, kChosenPivotFrame};
  if (pivotCells_.others.contains(number)) return RankedFrame{FrameRank::Pivot, kPivotFrame};
  return std::nullopt;
}

// Puts one line on the chart as its highlight; null takes the highlight away. The view's content
// is replaced as a whole, so a copy is changed and set back, and nothing is set when the same line
// is already shown.
void ChartModule::HighlightOnChart(std::shared_ptr<const ChartDrawing> line) {
  ChartContent content = View()->Content();
  if (SameDrawing(content.highlight.get(), line.get())) return;
  content.highlight = std::move(line);
  View()->SetContent(std::move(content));
}

// Shows on the chart what a chosen cell stands for: a date as a time line, otherwise a price as a
// level. The date is tried first, because a cell read as a date must not be taken for a price.
void ChartModule::HighlightCell(GridCell cell) {
  if (!part_.History()) return;
  const SquareDocument& document = context_.Document();
  const std::uint64_t number = document.SpiralNumberAt(cell);
  const velmora::CellReading reading = document.CellsReading();
  if (const std::optional<std::chrono::sys_days> day = velmora::DateOfCellNumber(reading, number)) return HighlightDay(*day);
  // Cells read as bonds get no line, and a highlight left from an earlier cell is cleared.
  if (reading.kind == velmora::CellReading::Kind::Bonds) return HighlightOnChart(nullptr);
  const std::optional<velmora::PriceMap> map = document.CurrentPriceMap();
  const std::string_view text = document.Cells().CellText(cell.col, cell.row);
  // With a price map the price follows from the cell's number on the square; without one it is
  // taken from the cell's text and number.
  const double price = map ? static_cast<double>(map->PriceValue(static_cast<velmora::Real>(number)))
                           : static_cast<double>(velmora::CellPrice(text, number, document.DecimalSeparator()));
  HighlightOnChart(std::make_shared<LevelDrawing>(
      price, QString::fromStdString(velmora::CellPriceText(text, number, map, document.DecimalSeparator()))));
}

// Highlights the level of an angle, preferring the line the chart already draws for the pivot, and
// otherwise a new level at the number's price.
void ChartModule::HighlightLevel(const QString& angle, std::uint64_t number) {
  // The chart's line of that angle when it draws one (the levels window may step otherwise).
  const QString label = AngleLabel(QString(angle).replace(',', '.'));
  for (const auto& line : View()->Content().derived)
    if (line->Kind() == "level" && line->Label() == label) return HighlightOnChart(line);
  const std::optional<velmora::PriceMap> map = context_.Document().CurrentPriceMap();
  // Without a price map the number is itself the price.
  const double price = map ? static_cast<double>(map->PriceValue(static_cast<velmora::Real>(number))) : static_cast<double>(number);
  HighlightOnChart(std::make_shared<LevelDrawing>(price, label));
}

void ChartModule::HighlightDay(std::chrono::sys_days day) {
  HighlightOnChart(std::make_shared<TimeLineDrawing>(day, QString::fromStdString(velmora::DateTextOfDay(day))));
}

void ChartModule::ListTools(const ChartContent& content) {
  QStringList labels;
  // The content may be the view's and still hold drawings the part has already dropped, so the
  // index is tested before the part is asked about an alert.
  for (std::size_t i = 0; i < content.drawings.size(); ++i)
    labels << content.drawings[i]->Label() + (i < part_.Drawings().size() && part_.HasAlert(i) ? " (alert)" : "");
  panel_->ShowTools(labels, content.hidden, content.chosenDrawing);
}

// Lists the zones where lines meet, as the confluence tools find them on the layout now in view.
// They depend on the view, so the list is made again when it rests as well as on each update.
// Without a history the list is emptied.
void ChartModule::ListConfluence() {
  const ChartContent& content = View()->Content();
  QStringList zones;
  if (content.history) {
    const ChartLayout layout(content, View()->ViewState(), PlotOf(View()->rect()));
    const auto price = [&](std::int64_t grains) { return QString::fromStdString(velmora::PriceLineText(*content.history, grains)); };
    for (std::size_t i = 0; i < content.drawings.size(); ++i) {
      const auto* confluence = dynamic_cast<const ConfluenceDrawing*>(content.drawings[i].get());
      // Other kinds of drawing give null from the cast and are passed over, as is a hidden
      // confluence.
      if (!confluence || content.Hidden(i)) continue;
      for (const velmora::ConfluenceZone& zone : confluence->ZonesOn(layout)) {
        QStringList lines;
        for (const std::string& line : zone.lines) lines << QString::fromStdString(line);
        // A zone reads like "4500 to 4510: 3 lines (a, b, c)". The names are filled in last, so
        // that a percent sign and digit in one of them is not taken for a place still to fill.
        zones << QString("%1 to %2: %3 lines (%4)").arg(price(zone.low), price(zone.high)).arg(zone.lines.size()).arg(lines.join(", "));
      }
    }
  }
  panel_->ShowConfluence(zones);
}

// Chooses a drawing on the chart and in the list together; an empty value takes the choice away.
// The choice lives in the view's content and is not written to the part.
void ChartModule::ChooseDrawing(std::optional<std::size_t> drawing) {
  if (View()->Content().chosenDrawing == drawing) return;
  ChartContent content = View()->Content();
  if (drawing && content.Hidden(*drawing)) drawing.reset();  // a hidden tool is not chosen on the chart
  content.chosenDrawing = drawing;
  // The list is given the content after the hidden test, so a hidden tool clicked there clears the
  // earlier choice in both places.
  ListTools(content);
  View()->SetContent(std::move(content));
  if (drawing) context_.Say(QString("%1: Delete removes it").arg(part_.Drawings()[*drawing]->Label()));
}

// Scrolls the chart so that a day's bar stands in the middle, and leaves the zoom as it is. The
// day may lie past the last bar.
void ChartModule::GoToDate(const QString& day) {
  if (!part_.History()) throw velmora::Error("There is no chart to scroll: import a price history first");
  const velmora::PriceHistory& history = *part_.History();
  const std::int64_t bar =
      velmora::BarPlaceOfDay(history, velmora::LastDayBars(history), velmora::DayOfDateText(day.trimmed().toStdString()));
  ChartView view = View()->ViewState();
  // The middle of the bar is half a bar past its index, and half the bars that fit go to its left.
  // A plot 800 pixels wide at 8 pixels a bar fits 100 bars, so bar 500 gives a first bar of 500.5
  // - 50 = 450.5.
  view.firstBar = static_cast<double>(bar) + 0.5 - PlotOf(View()->rect()).width() / view.barPixels / 2;
  View()->SetViewState(view);
}

void ChartModule::SetPriceUnit(const QString& typed) {
  // An empty text takes the unit away. This comes before the test for a history, so it works
  // without a chart too.
  if (typed.trimmed().isEmpty()) return part_.SetPriceUnit(std::nullopt);
  if (!part_.History()) throw velmora::Error("A price unit is read in the chart's notation: import a price history first");
  part_.SetPriceUnit(velmora::ReadPriceUnit(*part_.History(), typed.trimmed().toStdString()));
}

// Sets the price unit from the chosen pivot and the nearest pivot of the rule on an earlier bar.
void ChartModule::UnitOfPivots() {
  const std::optional<ChosenPivot>& chosen = part_.Chosen();
  if (!chosen || !part_.History()) return;
  const velmora::Bar& bar = part_.History()->bars[static_cast<std::size_t>(chosen->bar)];
  const std::vector<velmora::Pivot>& pivots = part_.Pivots();
  // Searching from the end finds the latest earlier pivot, which relies on the pivots being in
  // order of their bars. With pivots on bars 10, 25 and 40 and bar 40 chosen, it stops at 25. A
  // pivot on the chosen bar itself does not count, as the two would be no bars apart.
  const auto before = std::find_if(pivots.rbegin(), pivots.rend(), [&](const velmora::Pivot& pivot) {
    return static_cast<std::int64_t>(pivot.bar) < chosen->bar;
  });
  if (before == pivots.rend())
    throw velmora::Error("No pivot of the rule comes before the chosen one: a price unit needs two pivots");
  // The chosen end is the bar's high or low as it was clicked, so it need not be a pivot of the
  // rule itself.
  part_.SetPriceUnit(velmora::PriceUnitOfPivots(before->grains, static_cast<std::int64_t>(before->bar),
                                                chosen->high ? bar.High() : bar.Low(), chosen->bar));
}

// Takes a click for the armed tool. Once the tool has its clicks, it gives a text that goes
// through AddTool, so a placed tool meets the same checks as a typed one.
void ChartModule::PlaceAt(const ChosenPivot& pivot) {
  const std::shared_ptr<const velmora::PriceHistory>& history = part_.History();
  // The bar is used as an index below, so a click that does not fit the present history is
  // ignored, and the tool goes on waiting.
  if (!history || pivot.bar < 0 || pivot.bar >= static_cast<std::int64_t>(history->bars.size())) return;
  const std::optional<QString> text =
      placement_.Take({history->bars[static_cast<std::size_t>(pivot.bar)].Day(), pivot.high});
  // No text yet means that the tool needs a second click; the view stays in its placing state for
  // it.
  if (!text) return context_.Say("Now click the bar's high or low it ends at");
  // Done before the tool is added, so that placing is over even when AddTool raises an Error.
  View()->SetPlacing(false);  // the placement is done: a click chooses again
  RunHandler([&] {
    AddTool(*text);
    context_.Say(*text + " placed: choose it in the list, then Delete, to remove it");
  });
}

// Reads a tool from its text, picks its kind by the words it starts with, and adds it as a
// drawing. Most kinds are also tried on the present history first. The results of those trials are
// thrown away: they are made for the Error they raise when the tool has nothing to stand on, so
// that it is refused before it is added.
void ChartModule::AddTool(const QString& typed) {
  if (!part_.History()) throw velmora::Error("A tool is drawn on a chart: import a price history first");
  const std::string text = typed.trimmed().toStdString();
  if (text.starts_with("square:")) {
    const velmora::NaturalSquare square = velmora::ReadNaturalSquare(text);
    velmora::AnchorOn(*part_.History(), square.anchor, text);  // a day the chart has a bar on
    return part_.AddDrawing(std::make_shared<NaturalSquareDrawing>(square, part_.Texts().period));
  }
  if (text.starts_with("planet:")) {
    const velmora::PlanetLine line = velmora::ReadPlanetLine(text);
    velmora::GrainsPerDegree(*part_.History(), line);  // a price a degree in the chart's notation
    return part_.AddDrawing(std::make_shared<PlanetLineDrawing>(line, part_.Texts().period));
  }
  if (text.starts_with("confluence:")) {
    // The unit is asked for before the text is read, so without one this is the message shown,
    // whatever follows the colon.
    if (!part_.PriceUnit()) throw velmora::Error("A confluence is counted in the chart's price unit: type one first");
    return part_.AddDrawing(std::make_shared<ConfluenceDrawing>(ConfluenceDrawing::ReadTolerance(text), part_.Texts().period));
  }
  if (text.starts_with("events:"))
    return part_.AddDrawing(std::make_shared<SkyMarksDrawing>(velmora::ReadSkyMarks(text), part_.Texts().period));
  // Matched without a colon, so the word alone is also handed to ReadSwingLines.
  if (text.starts_with("swings"))
    return part_.AddDrawing(std::make_shared<SwingLinesDrawing>(velmora::ReadSwingLines(text), part_.Texts().period));
  if (text.starts_with("levels:")) {
    const velmora::AnchorDay anchor = velmora::ReadAnchorDay(text, "levels", "a pivot's levels");
    velmora::AnchorOn(*part_.History(), anchor, text);  // a day the chart has a bar on
    return part_.AddDrawing(std::make_shared<PivotLevelsDrawing>(anchor, part_.Texts().period));
  }
  if (text.starts_with("measure:")) {
    const velmora::Measure measure = velmora::ReadMeasure(text);
    velmora::MeasureOn(*part_.History(), measure, part_.PriceUnit());  // both days on the chart
    return part_.AddDrawing(std::make_shared<MeasureDrawing>(measure, part_.Texts().period));
  }
  if (text.starts_with("box:")) {
    const velmora::RangeSquare box = velmora::ReadRangeSquare(text);
    // Here the text is read first, so a mistake in it is told before a missing unit. The unit must
    // be there before RangeBoxOn uses it.
    if (!part_.PriceUnit()) throw velmora::Error("A square of a range is drawn at the chart's price unit: type one first");
    velmora::RangeBoxOn(*part_.History(), box, *part_.PriceUnit());  // both days on the chart, a range of something
    return part_.AddDrawing(std::make_shared<RangeSquareDrawing>(box, part_.Texts().period));
  }
  if (text.starts_with("squaring:")) {
    const velmora::AnchorDay squaring = velmora::ReadPriceSquaring(text);
    velmora::AnchorOn(*part_.History(), squaring, text);  // a day the chart has a bar on
    return part_.AddDrawing(std::make_shared<PriceSquaringDrawing>(squaring, part_.Texts().period));
  }
  // A text that starts with none of the words above is read as a fan, so a misspelt tool gets the
  // error of ReadFan.
  const velmora::AnchorDay fan = velmora::ReadFan(text);
  velmora::AnchorOfFan(*part_.History(), fan);
  part_.AddDrawing(std::make_shared<FanDrawing>(fan, part_.Texts().period));
}

// Adds a price line at the grains the given function works out. The function is called after the
// test for a history, so it can rely on getting one.
void ChartModule::AddPriceLine(const std::function<std::int64_t(const velmora::PriceHistory&)>& grainsOf) {
  if (!part_.History()) throw velmora::Error("A price line is drawn on a chart: import a price history first");
  part_.AddDrawing(std::make_shared<PriceLineDrawing>(*part_.History(), grainsOf(*part_.History())));
}

QString ChartModule::AskForPriceFile(const QString& caption) const {
  const QString path = QFileDialog::getOpenFileName(&context_.Window(), caption, Settings::Folder("prices"),
                                                    "Price files (*.csv *.txt *.tsv *.prn);;All files (*)");
  // The folder is remembered when a file was picked; a cancelled dialog gives an empty path and
  // keeps the old folder.
  if (!path.isEmpty()) Settings::SetFolder("prices", QFileInfo(path).absolutePath());
  return path;
}

void ChartModule::ImportHistoryAsk() {
  const QString path = AskForPriceFile("Import price history");
  if (!path.isEmpty()) ImportHistory(path, velmora::SlashedDates::Unknown);
}

// Makes the watcher follow the chart's present file and the folder it lies in, or nothing when the
// chart has no file.
void ChartModule::WatchFile() {
  const QString& path = part_.Texts().dataPath;
  const QStringList wanted = path.isEmpty() ? QStringList() : QStringList{path};
  // The file is missing from this list once the watcher has dropped it, so the test also fails for
  // an unchanged path that must be watched again.
  if (watcher_.files() == wanted) return;
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  if (path.isEmpty()) return;
  // The folder is watched even while the file is missing, so that its return is noticed. The file
  // itself can be added just while it exists.
  watcher_.addPath(QFileInfo(path).absolutePath());
  if (QFileInfo(path).isFile()) watcher_.addPath(path);
}

// Reads the price file again, either on command or after the watcher saw it change. It then says
// that nothing is new, counts the added bars, or offers a history that has changed before its end.
void ChartModule::ReloadHistory(bool askedByUser) {
  // The question of OfferChanged runs an event loop of its own, so the timer can call here while
  // it is open. Returning keeps a second question from opening over it.
  if (offering_) return;
  const QFileInfo info(part_.Texts().dataPath);
  // Size and time of change together stand for the state of the file; a different size or time
  // makes it one that may be reported on.
  const QString state = QString("%1/%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
  // Read by itself, a file is reported on once for each state it is in.
  if (!askedByUser && state == reportedState_) return;
  // Counted before the reading, which replaces the history.
  const std::size_t before = part_.History() ? part_.History()->bars.size() : 0;
  PriceHistories::Reload reload;
  try {
    reload = part_.ReloadHistory();
  } catch (const velmora::Error&) {
    // Noted before the Error goes on to the handler, so the same broken state is not reported
    // again by itself. Asked by the user, it is read and reported once more.
    reportedState_ = state;
    throw;
  }
  const QString name = info.fileName();
  using Outcome = PriceHistories::Reload::Outcome;
  if (reload.outcome == Outcome::Unchanged) {
    if (askedByUser) context_.Say(QString("%1 has no new bars").arg(name));
    return;
  }
  if (reload.outcome == Outcome::Grown) {
    // After a good reading no state counts as reported, so trouble that comes later is told.
    reportedState_.clear();
    const std::size_t now = part_.History()->bars.size();
    // The counts are unsigned, so the smaller one is taken away: from 250 to 253 bars gives 3, and
    // from 250 to 249 gives 0 instead of a huge number.
    const std::size_t added = now - std::min(now, before);
    context_.Say(QString("%1 new %2 read from %3, %4 bars in all").arg(added).arg(added == 1 ? "bar" : "bars", name).arg(now));
    TellAlertsFired();
    return;
  }
  // Noted before the question, so a change the user declines is not offered again until the file
  // changes once more or the user asks for a reload.
  reportedState_ = state;
  OfferChanged(reload);
}

// Gives the chosen drawing when it is one that can carry an alert. The index comes from the view,
// which may lag behind the part, so it is tested against the part's drawings first.
std::optional<std::size_t> ChartModule::ChosenWatcher() const {
  const std::optional<std::size_t>& chosen = View()->Content().chosenDrawing;
  if (!chosen || *chosen >= part_.Drawings().size() || !part_.Drawings()[*chosen]->Watches()) return std::nullopt;
  return chosen;
}

// Gives the part the present moment, so that alerts on times and events passed since the last
// check can fire, and then tells those that did.
void ChartModule::CheckClock() {
  constexpr double kUnixEpochJulianDay = 2440587.5, kMillisecondsADay = 86'400'000;
  const QDateTime now = QDateTime::currentDateTime();
  // Milliseconds since 1970 become a Julian day: 43,200,000 ms are half a day, which gives
  // 2440588.0.
  const double ut = static_cast<double>(now.toMSecsSinceEpoch()) / kMillisecondsADay + kUnixEpochJulianDay;
  // The first time is local and the second universal. The offset is in seconds, so two hours ahead
  // adds 7200 / 86400, about 0.083 of a day.
  part_.PassClock(ut + now.offsetFromUtc() / 86'400.0, ut);
  TellAlertsFired();
}

// Tells the alerts in three places: the list of this session, the status message and a desktop
// notice. It is called after a clock check and after new bars are read.
void ChartModule::TellAlertsFired() {
  const QStringList& fired = part_.AlertsFired();
  if (fired.isEmpty()) return;
  alerts_->Add(fired);
  const QString what = fired.size() == 1 ? fired.front() : QString("%1 alerts fired: %2").arg(fired.size()).arg(fired.join("; "));
  context_.Say("Alert: " + what);
  NotifyDesktop("Velmora: " + QFileInfo(part_.Texts().dataPath).fileName(), fired.join("\n"));
}

// Asks whether a file whose earlier bars have changed is to be taken as it is now. Until the user
// agrees, the chart keeps the history it has.
void ChartModule::OfferChanged(const PriceHistories::Reload& reload) {
  const QString name = QFileInfo(part_.Texts().dataPath).fileName();
  QMessageBox ask(QMessageBox::Question, "Velmora",
                  QString("The price history %1 has changed before its end since it was read: %2. Take it as it is "
                          "now? The chosen pivot and the tools are put back on the bars of their dates.")
                      .arg(name, reload.difference),
                  QMessageBox::Cancel, &context_.Window());
  QPushButton* take = ask.addButton("&Take it as it is now", QMessageBox::AcceptRole);
  // Enter pressed without thought keeps the old history.
  ask.setDefaultButton(QMessageBox::Cancel);
  // Up for as long as the question is open, which makes ReloadHistory return at once.
  offering_ = true;
  ask.exec();
  offering_ = false;
  if (ask.clickedButton() != take) return;
  // Gives back the things that found no bar of their date; an empty list means that everything was
  // put back.
  const QStringList lost = part_.TakeChanged(reload.read);
  if (lost.isEmpty()) return context_.Say(QString("%1 taken as it is now, %2 bars").arg(name).arg(part_.History()->bars.size()));
  QMessageBox::information(&context_.Window(), "Velmora",
                           QString("%1 is taken as it is now. These have no bar of their date in it and draw nothing: %2.")
                               .arg(name, lost.join("; ")));
}

void ChartModule::ImportHistory(const QString& path, velmora::SlashedDates slashed) {
  ImportWith(path, slashed, [&](velmora::SlashedDates order) { part_.ImportHistory(path, order); });
}

// Runs an import and, if the order of the dates cannot be told from the file, asks for it and runs
// the import again with the answer. Other errors go on to the caller. After a good reading it
// shows the dock, says what was read and warns when the market lies off the price map.
void ChartModule::ImportWith(const QString& path, velmora::SlashedDates slashed,
                             const std::function<void(velmora::SlashedDates)>& read) {
  try {
    // The cursor belongs to the try block, so it is gone before the question below opens.
    const BusyCursor busy(1);
    read(slashed);
  } catch (const velmora::AmbiguousDates&) {
    QMessageBox ask(QMessageBox::Question, "Velmora",
                    QString("Every date of %1 reads month first and day first alike (01/02/2024 is 2 January "
                            "or 1 February). Which comes first?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Cancel, &context_.Window());
    QPushButton* month = ask.addButton("&Month first", QMessageBox::AcceptRole);
    QPushButton* day = ask.addButton("&Day first", QMessageBox::AcceptRole);
    ask.exec();
    // Cancel or closing the question leaves here, before anything of the dock or the message is
    // touched.
    if (ask.clickedButton() != month && ask.clickedButton() != day) return;
    return ImportWith(path, ask.clickedButton() == month ? velmora::SlashedDates::MonthFirst : velmora::SlashedDates::DayFirst,
                      read);
  }
  if (!dock_->isVisible()) {
    // Shown for the first time: half the window's width, so that the chart is read.
    dock_->show();
    // The dock is resized after it is shown, as a hidden one has no place in the layout to size. A
    // window 1600 pixels wide gives it 800. A dock already visible keeps the width the user gave
    // it.
    context_.Window().resizeDocks({dock_}, {context_.Window().width() / 2}, Qt::Horizontal);
  }
  // The reading has succeeded at this point, so the part must hold a history.
  const velmora::PriceHistory& history = *part_.History();
  context_.Say(QString("%1 bars read from %2%3")
                   .arg(history.bars.size())
                   .arg(QFileInfo(path).fileName())
                   .arg(history.skippedRows ? QString(", %1 rows without prices skipped").arg(history.skippedRows) : QString()));
  if (const QString off = OffTheMap(history); !off.isEmpty()) QMessageBox::information(&context_.Window(), "Velmora", off);
}

// Gives the warning for a market that does not fit the document's price map, or an empty text when
// there is no map or the last close has a cell.
QString ChartModule::OffTheMap(const velmora::PriceHistory& history) const {
  const SquareDocument& document = context_.Document();
  const std::optional<velmora::PriceMap> map = document.CurrentPriceMap();
  if (!map) return {};
  // The last close stands for the market: another market's prices lie far off an index's map.
  const velmora::Bar& last = history.bars.back();
  const std::string close = history.PriceForMap(last.Close(), last.form[velmora::Bar::kClose]);
  // The square has as many rows as columns: 19 columns give 361 cells. Each count is widened
  // before the product, so that it is worked out in 64 bits.
  const auto cells = static_cast<std::uint64_t>(document.Cells().ColCount()) * static_cast<std::uint64_t>(document.Cells().ColCount());
  QString problem;
  try {
    const velmora::ExactRatio number = map->NumberOnSquare(close);
    // The number is rounded before the test, so on 361 cells 361.4 still has the last cell, while
    // 361.6 rounds to 362 and lies past it.
    if (static_cast<std::uint64_t>(velmora::NearestWhole(number)) <= cells) return {};
    problem = QString("Price %1 stands at number %2, past the square's last cell (%3)")
                  .arg(QString::fromStdString(map->Rewrite(close)), QString::fromStdString(velmora::RatioText(number)))
                  .arg(cells);
  } catch (const velmora::Error& error) {
    // A close the map cannot number at all raises an Error, whose words become the reason given in
    // the warning.
    problem = QString::fromStdString(error.what());
  }
  const PriceMapTexts& texts = *document.PriceMapSet();
  return QString("The last close of this market lies off the price map (from %1, %2 a number): %3. Its pivots frame "
                 "no cells and draw no squaring time lines until Tools > Price map is set for it; their levels are "
                 "the prices' own.")
      .arg(texts.start, texts.increment, problem);
}

// Puts the chosen pivot's price in the centre cell, by moving the start of the price map where
// there is one, and otherwise by setting the centre number. Both ways set the text and relabel the
// grid inside one Change, so that the two belong together.
void ChartModule::CentreOnPivot() {
  const std::optional<ChosenPivot>& chosen = part_.Chosen();
  if (!chosen || !part_.History()) return;
  SquareDocument& document = context_.Document();
  const std::string price = PivotPriceForMap(*part_.History(), *chosen);
  const QString shown = QString::fromStdString(price);
  if (const std::optional<PriceMapTexts>& map = document.PriceMapSet()) {
    // The map starts at the pivot's price, so that it stands in the centre cell.
    PriceMapTexts centred = *map;
    // Just the start is replaced; the increment and the other texts of the map stay as the user
    // set them.
    centred.start = shown;
    document.Change("Centre on " + shown, [&] {
      document.SetPriceMap(centred);
      context_.Relabel(GridAction::Prices);
    });
    return;
  }
  // A price is whole by its value, however the file writes it: 360.00 is 360.
  const velmora::PriceHistory& history = *part_.History();
  const velmora::Bar& bar = history.bars[static_cast<std::size_t>(chosen->bar)];
  const std::int64_t grains = bar.price[chosen->high ? velmora::Bar::kHigh : velmora::Bar::kLow];
  // With 100 grains a point, 360.00 is 36000 grains and gives 360, while 360.25 leaves 25 over and
  // is refused. A price below 1 is refused too, since it gives no whole number from 1 up to put in
  // the centre.
  if (grains % history.GrainsPerPoint() != 0 || grains / history.GrainsPerPoint() < 1)
    throw velmora::Error("The pivot's price " + price +
                         " is not a whole number of the square: set a price map (Tools > Price map) to centre on it");
  const std::string whole = velmora::IntegerToText(grains / history.GrainsPerPoint());
  document.Change("Centre on " + shown, [&] {
    // Without a map the cell numbers are the prices, so the whole price itself becomes the centre
    // number.
    document.SetText(velmora::Field::CentreNumber, whole);
    context_.Relabel(GridAction::Centre);
  });
}
