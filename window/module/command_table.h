#pragma once
// The window's commands, one row each: what the menus, the grid's context menu, the
// shortcuts and the menu tests are built from. The main window's own rows and each
// module's make one table; the order of Command is the order of the menus. Adding a
// command is its id here and a row in the table of the one who runs it.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <cstddef>
#include <functional>

enum class Command {
  OpenWorkspace, SaveWorkspace, SaveWorkspaceAs, RecentWorkspaces, ReopenAtStart, ImportHistory, AddMarket, ReloadHistory, ExportSquare, SaveVisiblePicture,
  SaveWholePicture, SavePdf, SaveWheel, SaveChart, FitToPage, Print, PrintWheel, PrintChart, Quit,
  Undo, Redo, Copy, CopySquare, Find, FindNext, FindPrevious, ClearSelection,
  BiggerCells, SmallerCells, DefaultCells, FitCells, FitCellsAfterRelabel, Wheel, Chart, Markets, ThemeSystem, ThemeLight, ThemeDark,
  SameAngle, Set90, Set120, Set180, ClearOverlay, PriceMap, Prices, TradingDays, Levels, Squaring, SkyEvents, CentreOnPivot, UnitOfPivots, Evidence, ScanMarkets, AlertOnLine, AlertsFired, PlaceFan, PlaceSquaring, PlaceSquare, PlaceLevels, PlaceBox, PlaceMeasure, FitChart, GoToDate, PeriodFile, Period5m, Period15m, Period60m, PeriodDay, PeriodWeek, PeriodMonth, InspectCell,
  Conventions, About,
  Count
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

struct CommandRow {
  Command id;
  // The menu it stands in, a submenu after a slash ("&Tools/&Overlay of the current
  // cell"); menus and submenus appear in the order of their first row.
  QString menu;
  bool separatorBefore = false;
  QString text;  // "&" marks the accelerator
  QString tip;   // the status tip and tool tip
  QList<QKeySequence> keys;
  // Its place in the grid's context menu, 0 for none: rows there go by place, with a
  // separator where the tens change.
  int contextPlace = 0;
  // When it is enabled (none: always), what it says meanwhile (none: its text), whether
  // it is ticked (none: it is not checkable), and what it does (none: it opens a submenu).
  std::function<bool()> enabled;
  std::function<QString()> currentText;
  std::function<bool()> checked;
  std::function<void()> run;
};
