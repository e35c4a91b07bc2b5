#pragma once
// The chart as a module of the window: a dock with the price history's bars and pivots,
// linked both ways with the square. The chosen pivot draws its levels and time lines,
// frames its cell (and every other pivot's in a second colour) on the square and the
// wheel, and is told to the other modules; a cell, a day or a level they choose is
// highlighted on the chart. Its commands: File > Import price history, Save chart, Print
// chart, View > Chart and Tools > Centre the square on this pivot. The file is read again
// by File > Reload price history, and by itself once it has been still for a moment after
// it changed on disk. The user's price lines
// are placed from its panel and by a Shift-click.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

#include "chart/chart_panel.h"
#include "chart/chart_part.h"
#include "chart/pivot_cells.h"
#include "chart/tool_placement.h"
#include "module/module_context.h"
#include "module/window_module.h"

class QDockWidget;
class QPainter;
class AlertsWindow;
class EvidenceWindow;

class ChartModule : public QObject, public WindowModule {
  Q_OBJECT

 public:
  explicit ChartModule(ModuleContext& context);

  ChartPart& Part() { return part_; }
  const ChartPart& Part() const { return part_; }
  ChartPanel* Panel() const { return panel_; }
  PriceChartView* View() const { return panel_->View(); }

  std::vector<CommandRow> Commands() override;
  bool FramesCellsNow() const override { return part_.History() != nullptr; }
  std::optional<RankedFrame> FrameOf(velmora::GridCell cell) const override;
  QDockWidget* Dock() const override { return dock_; }
  void SaveView(ViewsShown& views) const override;
  void ShowView(const ViewsShown& views) override;

  // Reads a price file onto the chart, asking which part of a slashed date is the month
  // where the file cannot tell.
  void ImportHistory(const QString& path, velmora::SlashedDates slashed);
  // The same for any reading of a price file onto the chart (a new market's): `read` is
  // asked again with the order the user chose where the dates read both ways.
  void ImportWith(const QString& path, velmora::SlashedDates slashed,
                  const std::function<void(velmora::SlashedDates)>& read);
  // Asks for a price file, in the folder of the last; empty where the user cancelled.
  QString AskForPriceFile(const QString& caption) const;
  // The file read again: new bars taken at once; a file changed before its end taken when
  // the user says so. Asked by the user, an unchanged file is said to be so; read after a
  // change on disk, a file that does not read or is changed is reported once for each
  // state of the file.
  void ReloadHistory(bool askedByUser);
  // Why the history's prices lie off the current price map, said once after its import;
  // empty when they are on it or there is no map.
  QString OffTheMap(const velmora::PriceHistory& history) const;
  // The chart's picture: a PDF page when the name ends in ".pdf", else a PNG picture.
  void SaveChart(const QString& path) const;
  // The square centred on the chosen pivot's price (Center # on a square of numbers, the
  // price map's start where there is one), as one step.
  void CentreOnPivot();
  // The price unit of the chosen pivot and the rule's pivot before it, as one step.
  void UnitOfPivots();
  // The alerts the last reload or reading of the clock fired: said in the status bar,
  // listed in View > Alerts fired, and sent to the desktop.
  void TellAlertsFired();
  // The clock read for the alerts' time lines and events (every 20 s while the program runs).
  void CheckClock();
  AlertsWindow* Alerts() const { return alerts_; }
  // Tools > Evidence: its window on the chart's market, made the first time; its best unit
  // becomes the chart's price unit when the user says so.
  EvidenceWindow* ShowEvidence();
  // Scrolls the chart to a day (as 2024.0215), one of the bars to come included, which
  // then stands in the middle of the plot.
  void GoToDate(const QString& day);

 private:
  void UpdateChart();
  // The chosen pivot (or none) to the other modules, its cell scrolled into view.
  void TellChosenPivot();
  velmora::TradingCalendar DatesCalendar() const;
  // Works the pivots' cells out again when the cells or the chart changed since.
  void FramePivots() const;
  void HighlightOnChart(std::shared_ptr<const ChartDrawing> line);
  void HighlightCell(velmora::GridCell cell);
  void HighlightLevel(const QString& angle, std::uint64_t number);
  void HighlightDay(std::chrono::sys_days day);
  void ChooseDrawing(std::optional<std::size_t> drawing);
  // The panel's list of the user's tools as the content holds them.
  void ListTools(const ChartContent& content);
  // The panel's list of the confluences' zones on the chart as it is shown.
  void ListConfluence();
  // The user's drawing chosen on the chart where it can carry an alert, or none.
  std::optional<std::size_t> ChosenWatcher() const;
  // A price line at the grains a reading of the chart's history gives, as one step.
  void AddPriceLine(const std::function<std::int64_t(const velmora::PriceHistory&)>& grainsOf);
  // The price unit typed in the history's notation (empty for none), as one step.
  void SetPriceUnit(const QString& typed);
  // A tool of Gann's from its text ("fan:2024.1118,low"), as one step.
  void AddTool(const QString& typed);
  // A bar's high or low clicked while a tool is being placed: its anchor, and the tool
  // once its last anchor is given.
  void PlaceAt(const ChosenPivot& pivot);
  void ImportHistoryAsk();
  // Tools > Place with the mouse's row for a kind of tool: the next clicks on the chart
  // place it.
  CommandRow PlaceRow(Command id, ToolPlacement::Kind kind, const QString& text, const QString& tip);
  // View > Period's row for a period.
  CommandRow PeriodRow(Command id, velmora::BarPeriod period, const QString& text, const QString& tip);
  // Watches the chart's file (and its folder, for a file saved in its place) for changes.
  void WatchFile();
  // A changed file: taken as it is now if the user says so.
  void OfferChanged(const PriceHistories::Reload& reload);
  void SaveChartAs();
  void PrintChart();
  ChartView ViewForPicture(int width) const;
  QString Title() const;
  void PaintPage(QPainter& painter, const QRect& page, const ChartContent& content) const;

  ModuleContext& context_;
  ChartPart part_;
  QDockWidget* dock_;
  ChartPanel* panel_;
  const velmora::PriceHistory* shownHistory_ = nullptr;  // the history the chart last showed
  QString shownPath_;                                      // its file, period and bars
  QString shownPeriod_;
  std::size_t shownBars_ = 0;
  QFileSystemWatcher watcher_;
  QTimer fileStill_;       // after the file last changed on disk
  QString reportedState_;  // the file's size and time when a reload last reported a problem
  bool offering_ = false;  // a box about a changed file is open
  std::optional<ChosenPivot> chosenSent_;                 // the pivot last told to the others
  // The pivots' cells, worked out for a revision of the cells and of the chart.
  mutable PivotCells pivotCells_;
  mutable std::pair<std::uint64_t, std::uint64_t> pivotFramesFor_{~std::uint64_t{0}, 0};
  std::uint64_t chartRevision_ = 0;
  int undoIndex_ = 0;  // the undo stack's index when last seen
  QTimer viewRests_;   // after the chart's view last changed
  QTimer clock_;       // reads the clock for the alerts
  ToolPlacement placement_;  // the tool the next clicks place, chosen in the Tools menu
  AlertsWindow* alerts_;  // the alerts fired this session
  EvidenceWindow* evidence_ = nullptr;
};
