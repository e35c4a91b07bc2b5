#pragma once
// The square's document: everything a workspace holds (the strip's fields and boxes, the
// cell store and the actions since the last Start that made it, the marks, the overlay,
// the price map, the trading days, the cell size), the parts the features keep in the
// workspace (workspace_part.h), the file it was last saved to, and its undo history. The
// grid, the wheel and the strip are views of it: they repaint on its signals and hand the
// user's changes back to it.
//
// Every change the user makes goes through Change, which records it as one step of the
// undo stack: the state before and after it, each part's included (a few kilobytes, never
// the cells), restored by replaying the recorded actions when the cells differ and by
// loading each part whose state differs. The document is modified
// exactly while the stack is away from its clean index.
//
// The document is also the FormControls the engine's actions run on, so the window and
// the command line run the same button sequences.

#include <QObject>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/cell_style.h"
#include "engine/cell_tool_tip.h"
#include "engine/form_actions.h"
#include "document/overlay.h"
#include "engine/selection_marks.h"
#include "document/workspace_part.h"
#include "document/workspace.h"

class SquareDocument : public QObject, public velmora::FormControls {
  Q_OBJECT

 public:
  explicit SquareDocument(QObject* parent = nullptr);

  // The state.
  const velmora::CellMatrix& Cells() const { return cells_; }
  // Counts every change of the cells or their counts, so that a reader can tell whether
  // what it saw is still what the document holds.
  std::uint64_t CellsRevision() const { return cellsRevision_; }
  const StripState& Strip() const { return strip_; }
  QString DayCount() const { return dayCount_; }
  std::int32_t CellPixels() const { return cellPixels_; }
  const std::vector<GridStep>& Steps() const { return steps_; }
  const velmora::SelectionMarks& Marks() const { return marks_; }
  const Overlay& CurrentOverlay() const { return overlay_; }
  // The price map, none until the user sets one; the map of its texts.
  const std::optional<PriceMapTexts>& PriceMapSet() const { return priceMap_; }
  std::optional<velmora::PriceMap> CurrentPriceMap() const;
  // Dates in trading days: none while Dates steps by calendar days.
  const std::optional<TradingDaysTexts>& TradingDaysSet() const { return tradingDays_; }
  // The features' parts, in the order they joined. A part joins once, before the window's
  // activation, and stays as long as the document.
  void AddPart(WorkspacePart* part);
  const std::vector<WorkspacePart*>& Parts() const { return parts_; }
  const QString& Path() const { return path_; }
  bool IsModified() const { return !undo_.isClean(); }
  QUndoStack* UndoStack() { return &undo_; }

  // What the cells show, from the actions since the last Start and the inputs they read.
  velmora::CellReading CellsReading() const;
  // The heading of a page of the square, saying what it shows: "Velmora square 37 x 37,
  // dates from 2000.0324, a week a number", "..., Center # 100, counting down, then Bonds
  // from 10503 counting up (2 presses)".
  QString Title() const;
  // The spiral number Start gives a cell, and the cell of a number (none off the square).
  std::uint64_t SpiralNumberAt(GridCell cell) const;
  std::optional<GridCell> CellOfSpiralNumber(std::uint64_t number) const;
  // The colouring rules' inputs from the fields, the day count and the marks as they are.
  velmora::CellStyleSnapshot StyleSnapshot() const;
  // The cell that shows a number: on the untouched spiral its own cell, on a relabelled
  // square the first whose text is the number; on a square of prices its price.
  std::optional<GridCell> CellShowing(std::uint64_t number) const;

  // The user's changes, each one step of the undo stack (none when nothing changed).
  // An Error leaves what the step changed before it in place, as a step of its own.
  // The strip's buttons: Start (which clears the overlay), Clear, Clear marks, and the
  // recorded actions Center, Dates, Bonds and Prices.
  void PressStart();
  void Clear();
  void ClearMarks();
  void Press(GridAction action);
  // The undo step's name of a press of the action with the fields as they are: "Center on 100".
  QString NameOf(GridAction action) const;
  // A spin button's step (StepSquareSize, StepSecondDate, StepCellSize), named by what it
  // steps ("Square size" makes "Square size up").
  void Step(const QString& what, void (*step)(velmora::FormControls&, bool), bool up);
  // What the user typed into a field or ticked, by the control's key; typing into the
  // same field merges into one step. "Find A Number:" performs Start on every change.
  void EditField(const QString& key, const QString& text);
  void TypeFindNumber(const QString& text);
  void SetBox(const QString& key, bool checked);
  void RecordMark(GridCell cell);
  void SetOverlay(const std::vector<std::uint64_t>& numbers);
  // The cell framed as the one a tool's row chose, as a step named by the tool's row.
  void SetChosenLevel(const QString& what, std::optional<std::uint64_t> number);
  void SetPriceMap(const std::optional<PriceMapTexts>& map);
  void SetTradingDays(const std::optional<TradingDaysTexts>& days);
  // Writes a cell size into "Grid Size" and uses it, without a Start.
  void UseCellPixels(const QString& what, std::int64_t pixels);
  // Runs any other change as one step named `what`; a part's changes run through here.
  // Merge ids 1 to 99 are the parts' own: the wheel's from 10.
  void Change(const QString& what, const std::function<void()>& change, int mergeId = -1);

  // The window's activation: its Start, today's date and the boxes; no undo step.
  void Activate();

  // Workspaces: the document's part of one (the selection, the scroll and the views shown
  // are the window's). Saving writes the document's part and each part's SaveToFile with
  // view's, whole or not at all, and marks the stack clean; opening reads and checks the
  // whole file first and changes nothing when it is refused (a part that refuses its entry
  // included). Both raise an Error naming the file and the
  // reason. Opening clears the undo history.
  // A long replay reports its presses to progress(done, total) before each one, which
  // answers false to cancel the opening: the document is then as it was, and Open
  // returns none.
  using ReplayProgress = std::function<bool(std::int64_t done, std::int64_t total)>;
  Workspace ToWorkspace() const;
  void Save(const QString& path, const Workspace& view);
  std::optional<Workspace> Open(const QString& path, const ReplayProgress& progress = {});

  // The engine's view of the strip and the cells.
  std::string Text(velmora::Field field) const override;
  void SetText(velmora::Field field, std::string_view text) override;
  bool Checked(velmora::Box box) const override;
  void SetDayCountCaption(std::string_view caption) override;
  void SetCellSize(std::int32_t pixels) override;
  void SetSquareSize(std::int32_t count) override;
  velmora::CellMatrix& Cells() override;
  void PerformStart() override;
  char DecimalSeparator() const override;

 signals:
  void CellsChanged();
  // The square's size changed (CellsChanged follows when its texts are written).
  void CountsChanged();
  void FieldsChanged();
  void CellPixelsChanged();
  void MarksChanged();
  void OverlayChanged();
  void PriceMapChanged();
  void TradingDaysChanged();
  void PathChanged();
  void ModifiedChanged(bool modified);

 private:
  friend class DocumentStep;
  // Brings back a state recorded before or after a step: replays its actions when they
  // differ from those that made the cells.
  void Restore(const Workspace& state);
  void Recorded(GridAction action);
  void RunGridAction(GridAction action);
  // Replays steps, raising an Error where one cannot have been recorded as it is; false
  // when progress cancelled it part way.
  enum class ReplayOf { History, File };
  bool Replay(const std::vector<GridStep>& steps, ReplayOf of, const ReplayProgress& progress);
  // Raises an Error naming a cell or number of a workspace that is off the square built.
  void CheckOnSquare(const Workspace& workspace) const;
  // The state before a file's replay, back with its cells.
  void PutBack(const Workspace& state, velmora::CellMatrix&& cells);
  // Whether steps are the recorded ones with more presses after them.
  bool GoesOnFromRecorded(const std::vector<GridStep>& steps) const;
  QString FieldText(velmora::Field field) const;
  // Loads each part's state of a workspace; a part that refuses its entry raises its
  // Error (Open then puts every part back as it was).
  void LoadParts(const Workspace& state, int version);

  velmora::CellMatrix cells_{19, 19};  // as the grid is created
  std::uint64_t cellsRevision_ = 0;
  StripState strip_;
  QString dayCount_ = "Degs";
  std::int32_t cellPixels_ = 30;
  // The actions since the last Start, and whether one is running (its inner Start is
  // part of it, not an action of its own).
  std::vector<GridStep> steps_;
  bool recording_ = false;
  velmora::SelectionMarks marks_;
  Overlay overlay_;
  std::optional<PriceMapTexts> priceMap_;
  std::optional<TradingDaysTexts> tradingDays_;
  std::vector<WorkspacePart*> parts_;
  QString path_;
  QUndoStack undo_;
  // While a change runs or a state is restored, the changes inside it are part of it.
  int changeDepth_ = 0;
};
