#pragma once
// What a module attaches to: the square's document, the grid, the window that docks the
// module's views and shows its messages, the way an action runs, and the signals by which
// modules tell one another what the user chose. The main window is the one context.

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/cell_reading.h"
#include "engine/grid_cell.h"
#include "module/cell_frames.h"
#include "module/command_table.h"

class QAction;
class QMainWindow;
class SquareDocument;
class StringGrid;
struct FileKind;

// The chosen pivot as the other features use it: its price as the square's price map
// reads it ("1.0850", with a point) and written for the window's fields, and its bar's day.
struct PivotFacts {
  QString price;
  QString shownPrice;
  std::chrono::sys_days day;
  friend bool operator==(const PivotFacts&, const PivotFacts&) = default;
};

// What one module says and others follow.
class ModuleSignals : public QObject {
  Q_OBJECT

 signals:
  // The chart's chosen pivot changed (none: no pivot, or no chart).
  void PivotChosen(const std::optional<PivotFacts>& pivot);
  // The user chose a cell of the square (by a click on the grid or the wheel).
  void CellChosen(velmora::GridCell cell);
  // A tool's row or a level was chosen: its day, or its angle and spiral number.
  void DayChosen(std::chrono::sys_days day);
  void LevelChosen(const QString& angle, std::uint64_t number);
  // A price file to show on the chart (a market the scanner listed).
  void PriceFileChosen(const QString& path);
};

class ModuleContext {
 public:
  virtual ~ModuleContext() = default;

  virtual SquareDocument& Document() const = 0;
  virtual StringGrid& Grid() const = 0;
  virtual QMainWindow& Window() = 0;
  virtual ModuleSignals& Signals() = 0;
  // A command's action, shared by the menu bar, the grid's menu and the shortcuts (a
  // checkable command's handler reads whether it is now ticked).
  virtual QAction* Action(Command id) const = 0;
  // Runs a handler that changes or reads the square: reported where it fails, under the
  // wait cursor when the square is large. False when it failed.
  virtual bool RunAction(const std::function<void()>& handler) = 0;
  // The status bar's message.
  virtual void Say(const QString& message) = 0;
  // Center, Dates, Bonds or Prices as one step, with the cells widened where the new
  // texts would be cut (View > Fit cells after a relabel).
  virtual void Relabel(velmora::GridAction action) = 0;
  // The cell the cell commands act on: the one right-clicked, else the current cell.
  virtual velmora::GridCell TargetCell() const = 0;
  // The cell whose menu is open, none for a command from the menu bar or a key.
  virtual std::optional<velmora::GridCell> RightClickedCell() const = 0;
  // Every module's frame of a cell, the winning one, as the modules framed cells when a
  // paint last began (BeginFramePass: the grid's paint begins one itself); and a cell's
  // whole tool tip.
  virtual void BeginFramePass() = 0;
  virtual std::optional<CellFrame> FrameOf(velmora::GridCell cell) const = 0;
  virtual QString CellToolTip(velmora::GridCell cell) const = 0;
  // Frames a chosen cell (none clears the frame) and scrolls it into view, as one step
  // named by what chose it ("Choose a level").
  virtual void FrameChosenCell(const QString& what, const std::optional<velmora::GridCell>& cell) = 0;
};
