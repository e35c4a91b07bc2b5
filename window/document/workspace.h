#pragma once
// A workspace: what brings the main window back exactly as it was, as a small versioned
// JSON file. The grid's content is kept as the actions since the last Start with the
// inputs each one read, replayed on opening, so a 10001 square takes a few kilobytes.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "grid/grid_geometry.h"
#include "engine/cell_reading.h"
#include "engine/price_map.h"
#include "engine/selection_marks.h"
#include "engine/trading_calendar.h"
#include "wheel/wheel_choices.h"

// Every edit field's text and check box's state, by the control's key.
struct StripState {
  QMap<QString, QString> texts;
  QMap<QString, bool> checked;
  friend bool operator==(const StripState&, const StripState&) = default;
};

// A price map as the user typed it.
struct PriceMapTexts {
  QString start;
  QString increment;
  velmora::PriceNotation notation = velmora::PriceNotation::Decimal;
  friend bool operator==(const PriceMapTexts&, const PriceMapTexts&) = default;
};

// The map the texts make; raises the map's Error where they do not make one.
velmora::PriceMap PriceMapOf(const PriceMapTexts& map, char decimalSeparator);

// Dates in trading days: the calendar by its command-line name ("weekdays", "us-equities",
// "calendar") and the closures of the user's holiday file, kept as dates (2024-03-04) so
// that a workspace does not depend on the file.
struct TradingDaysTexts {
  QString calendar = "weekdays";
  QString holidayFile;  // where the closures were read from, for showing
  QStringList holidays;
  friend bool operator==(const TradingDaysTexts&, const TradingDaysTexts&) = default;
};

// The calendar the texts make; raises the calendar's Error where they do not make one.
velmora::TradingCalendar TradingCalendarOf(const TradingDaysTexts& days);

// One action that changed the cells, with the strip as it stood when the action began.
using velmora::GridAction;
struct GridStep {
  GridAction action = GridAction::Start;
  StripState inputs;
  int repeat = 1;  // consecutive presses with the same inputs (Bonds)
  std::optional<PriceMapTexts> map;  // the map Prices used
  std::optional<TradingDaysTexts> tradingDays;  // the calendar Dates stepped by, if not every day
  friend bool operator==(const GridStep&, const GridStep&) = default;
};

// The chart's part: the price history's file with its size and checksum (SHA-256, hex), so
// that a changed file is noticed; which part of a slashed date is the month ("mdy",
// "dmy", or empty where the file said); the pivot rule; the chosen pivot; and the view.
struct ChosenPivot {
  std::int64_t bar = 0;
  bool high = true;
  friend bool operator==(const ChosenPivot&, const ChosenPivot&) = default;
};
struct ChartView {
  double firstBar = 0;   // the bar at the left edge (a fraction scrolls part of a bar)
  double barPixels = 6;  // the width of one bar
  bool candles = false;
  friend bool operator==(const ChartView&, const ChartView&) = default;
};
struct ChartTexts {
  QString dataPath;
  std::int64_t dataSize = 0;
  QString dataChecksum;
  QString slashedDates;
  QString rule = "bars:2,2";
  std::optional<ChosenPivot> chosenPivot;
  friend bool operator==(const ChartTexts&, const ChartTexts&) = default;
};

// Which views are shown beside the grid, their places and sizes (the main window's saved
// state of its docks), and the wheel's zoom.
struct ViewsShown {
  bool wheel = false;
  bool chart = false;
  double wheelZoom = 1;
  QByteArray layout;  // QMainWindow::saveState; empty: as the window lays them out
  friend bool operator==(const ViewsShown&, const ViewsShown&) = default;
};

// The largest cell a workspace may size the grid's cells to, in pixels.
inline constexpr int kLargestCellPixels = 1000;

struct Workspace {
  StripState strip;
  QString dayCount;     // the day count's caption, as the last Start left it
  int cellPixels = 25;  // the grid's cell size, which the View menu may have changed
  std::vector<GridStep> steps;  // the first begins with Start
  velmora::SelectionMarks marks;
  std::vector<std::uint64_t> overlay;
  std::optional<std::uint64_t> chosenLevel;
  std::optional<PriceMapTexts> priceMap;
  std::optional<TradingDaysTexts> tradingDays;  // Dates steps by these trading days
  WheelChoices wheel;
  ChartTexts chart;
  ChartView chartView;  // the view's part, as the selection and the scroll
  ViewsShown views;     // the window's part too
  GridCell anchor;  // the selection runs from anchor to extent
  GridCell extent;
  GridCell current;
  GridCell firstVisible;
  friend bool operator==(const Workspace&, const Workspace&) = default;
};

// 2 added the price map, 3 the trading days and the wheel, 4 the chart, 5 the views shown
inline constexpr int kWorkspaceVersion = 5;
inline constexpr const char* kWorkspaceSuffix = ".velmora";

QByteArray WorkspaceToJson(const Workspace& workspace);
// Reads a workspace written by this or an earlier version; raises an Error saying why a
// text is not one (not JSON, not a workspace, a newer version, a missing or wrong entry).
// The keys of the strip must be exactly those of the window's edit fields and check boxes.
Workspace WorkspaceFromJson(const QByteArray& json);
