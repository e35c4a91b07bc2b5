#pragma once
// The tool windows as a module: Tools > Price map and Trading days (the dialogs of the
// square's map and the calendar Dates steps by), Levels from this number, Squaring, and
// Aspects and stations. The levels and squaring windows open on the chart's chosen pivot
// while there is one (on a right-clicked cell, that cell), and follow a new choice, a
// click on the chosen pivot again and its Undo (back to the target cell when no pivot is
// left), never showing the fields of one pivot over the rows of another. Each frames the
// cell of a chosen row on the square and tells the other modules the row's day or level.

#include <QObject>
#include <chrono>
#include <cstdint>
#include <optional>

#include "module/module_context.h"
#include "module/window_module.h"

class LevelsDialog;
class ScanDialog;
class SkyEventsDialog;
class SquaringDialog;

class ToolsModule : public QObject, public WindowModule {
  Q_OBJECT

 public:
  explicit ToolsModule(ModuleContext& context);

  std::vector<CommandRow> Commands() override;

  // The windows, made the first time they open, then shown again.
  LevelsDialog* Levels() const { return levels_; }
  SquaringDialog* Squaring() const { return squaring_; }
  SkyEventsDialog* SkyEvents() const { return skyEvents_; }
  // Tools > Scan markets: its window, opened on the folder of price files last used; a row
  // chosen there shows its market on the chart.
  ScanDialog* ShowScan();
  // The levels window for a price.
  void ShowLevels(const QString& price);
  // The cell of a squaring row: on a square of dates the cell that shows the row's date,
  // elsewhere the cell of spiral number count.
  std::optional<velmora::GridCell> CellOfSquaringRow(std::int64_t count, std::chrono::sys_days date) const;

 private:
  // The first cell of a square of dates that shows a day; none elsewhere.
  std::optional<velmora::GridCell> CellShowingDay(std::chrono::sys_days day) const;
  // The price map's dialog; a square of prices takes the new map at once, another is
  // relabelled as prices if the user says so.
  void EditPriceMap();
  void EditTradingDays();
  void ShowLevelsOfTarget();
  // Opens the squaring window on the target cell's price and, on a square of dates, the
  // cell's date (else the 1st date), counting in the window's trading days.
  void ShowSquaring();
  // Opens the aspects window, on a year from the target cell's date on a square of dates
  // (else from today) the first time.
  void ShowSkyEvents();
  // Frames the cell that shows a chosen level's number, a squaring row's cell, or the
  // cell of a day; where none does, the window says so.
  void FrameCellShowing(std::uint64_t number);
  void FrameSquaringRow(std::int64_t count, std::chrono::sys_days date);
  void FrameDay(std::chrono::sys_days day);
  // The chosen pivot's price and date (the target cell's without one) to the levels and
  // squaring windows that are open; the squaring rows are computed for it.
  void FollowPivot(const std::optional<PivotFacts>& pivot);
  // The price and date the windows open on: the chosen pivot's, unless a cell's menu is
  // open or there is none.
  bool OpensOnPivot() const;
  QString PriceToOpenOn() const;
  QString DateToOpenOn() const;
  QString PriceOfTarget() const;
  std::optional<std::chrono::sys_days> DateOfTarget() const;

  ModuleContext& context_;
  LevelsDialog* levels_ = nullptr;
  SquaringDialog* squaring_ = nullptr;
  SkyEventsDialog* skyEvents_ = nullptr;
  ScanDialog* scan_ = nullptr;
  std::optional<PivotFacts> pivot_;  // the chart's chosen pivot, as last told
};
