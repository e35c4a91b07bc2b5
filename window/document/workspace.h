#pragma once
// A workspace: what brings the main window back exactly as it was, as a small versioned
// JSON file. The grid's content is kept as the actions since the last Start with the
// inputs each one read, replayed on opening, so a 10001 square takes a few kilobytes.
// Beside the square, each feature keeps its part under a key of its own (the chart's,
// the wheel's: see workspace_part.h), read here as it stands and checked by the part.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/cell_reading.h"
#include "engine/grid_cell.h"
#include "engine/price_map.h"
#include "engine/selection_marks.h"
#include "engine/trading_calendar.h"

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

// A map's texts as the workspace keeps them (null for none), and read back: a value that is
// not one raises an Error naming `where`; whether the texts make a map is the window's to
// check, with its separator.
QJsonValue PriceMapToJson(const std::optional<PriceMapTexts>& map);
std::optional<PriceMapTexts> PriceMapFromJson(const QJsonValue& value, const QString& where);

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

using velmora::GridCell;

// Which views are shown beside the grid, their places and sizes (the main window's saved
// state of its docks), and the wheel's zoom.
struct ViewsShown {
  bool wheel = false;
  bool chart = false;
  double wheelZoom = 1;
  QByteArray layout;  // QMainWindow::saveState; empty: as the window lays them out
  friend bool operator==(const ViewsShown&, const ViewsShown&) = default;
};

// The most the wheel's view zooms in: 1 fits the wheel to the view.
inline constexpr double kMostWheelZoom = 64;

// The largest workspace file read: a workspace of the largest square takes kilobytes.
inline constexpr qint64 kLargestWorkspaceFile = qint64{16} << 20;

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
  // The features' parts by their keys, as their Save wrote them or the file holds them
  // (none where a part wrote nothing or a file has none), and the version of the file they
  // were read from.
  QMap<QString, QJsonValue> parts;
  int version = 0;
  ViewsShown views;  // the window's part, as the selection and the scroll
  GridCell anchor;  // the selection runs from anchor to extent
  GridCell extent;
  GridCell current;
  GridCell firstVisible;
  friend bool operator==(const Workspace&, const Workspace&) = default;
};

// 2 added the price map, 3 the trading days and the wheel, 4 the chart, 5 the views shown.
// A part's new optional entry needs no new version: an older file simply has none.
inline constexpr int kWorkspaceVersion = 5;
inline constexpr const char* kWorkspaceSuffix = ".velmora";

QByteArray WorkspaceToJson(const Workspace& workspace);
// Reads a workspace written by this or an earlier version, with the entries of the parts
// named; raises an Error saying why a text is not one (not JSON, not a workspace, a newer
// version, a missing or wrong entry of the square). The keys of the strip must be exactly
// those of the document's strip entries.
Workspace WorkspaceFromJson(const QByteArray& json, const QStringList& partKeys = {});

// Readers of an entry that refuse what is missing or of the wrong type, naming the entry
// and where it stands; and a whole number in a range, naming what it is. For the parts'
// readers too.
QJsonValue WorkspaceEntry(const QJsonObject& object, const QString& key, QJsonValue::Type type, const QString& where);
std::int64_t WorkspaceWholeNumber(const QJsonValue& value, std::int64_t least, std::int64_t most, const QString& what);
