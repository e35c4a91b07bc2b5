#pragma once
// The main window: a menu bar over the control strip (the panel of fields and buttons,
// laid out at 96 pixels per inch from the control table) and the Square-of-Nine grid.
// The actions themselves run in the engine over this window's controls; the window
// keeps what they did since the last Start, so that a workspace can bring it back.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "cell_export.h"
#include "cell_search.h"
#include "cell_tool_tip.h"
#include "control_table.h"
#include "form_actions.h"
#include "levels_dialog.h"
#include "overlay.h"
#include "save_file_dialog.h"
#include "square_pictures.h"
#include "selection_marks.h"
#include "string_grid.h"
#include "theme.h"
#include "wheel_view.h"
#include "workspace.h"

class AutoSizeLabel;
class FindDialog;
class QAction;
class QComboBox;
class QDockWidget;
class QDoubleSpinBox;
class QSpinBox;
class QPlainTextEdit;
class SquaringDialog;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class SpinButton;

// The window's commands, each one QAction shared by the menu bar and the grid's menu.
struct WindowActions {
  QAction* openWorkspace;
  QAction* saveWorkspace;
  QAction* saveWorkspaceAs;
  QMenu* recentWorkspaces;
  QAction* exportSquare;
  QAction* saveVisiblePicture;
  QAction* saveWholePicture;
  QAction* savePdf;
  QAction* saveWheel;
  QAction* fitToPage;
  QAction* print;
  QAction* printWheel;
  QAction* quit;
  QAction* copy;
  QAction* copySquare;
  QAction* find;
  QAction* findNext;
  QAction* findPrevious;
  QAction* clearSelection;
  QAction* biggerCells;
  QAction* smallerCells;
  QAction* defaultCells;
  QAction* fitCells;
  std::array<QAction*, 3> themes;  // in the order of Theme
  QAction* sameAngle;
  QAction* set90;
  QAction* set120;
  QAction* set180;
  QAction* clearOverlay;
  QAction* levels;
  QAction* priceMap;
  QAction* tradingDays;
  QAction* squaring;
  QAction* wheel;
  QAction* prices;
  QAction* inspectCell;
  QAction* conventions;
  QAction* about;
};

class MainWindow : public QMainWindow,
                   public velmora::FormControls,
                   private StringGridClient,
                   public WheelClient {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  static constexpr const char* kTitle = "Velmora - Square of Nine";

  // A control by its role, as the kind the table gives it.
  template <typename T>
  T* ControlAs(Control role) const {
    return static_cast<T*>(controls_[static_cast<std::size_t>(role)]);
  }
  StringGrid* Grid() const { return grid_; }
  const WindowActions& Actions() const { return actions_; }
  const velmora::SelectionMarks& Marks() const { return marks_; }

  // A cell's tool tip, overlays and levels.
  std::uint64_t SpiralNumberAt(GridCell cell) const;
  std::optional<GridCell> CellOfSpiralNumber(std::uint64_t number) const;
  QString CellToolTip(GridCell cell) const;
  // What the cells show, from the actions since the last Start and the inputs they read.
  velmora::CellReading CellsReading() const;
  const Overlay& CurrentOverlay() const { return overlay_; }
  // The cell the overlay and levels commands act on: the one right-clicked, else the
  // current cell.
  GridCell TargetCell() const { return menuCell_.value_or(grid_->CurrentCell()); }
  // The cell that shows a number: on the untouched spiral its own cell, on a relabelled
  // square the first whose text is the number; none where no cell shows it.
  std::optional<GridCell> CellShowing(std::uint64_t number) const;
  // Frames the cell that shows a chosen level's number and scrolls it into view, without
  // moving the current cell; where none does, the levels window says so.
  void FrameCellShowing(std::uint64_t number);
  // Frames a chosen cell (none clears the frame) and scrolls it into view.
  void FrameChosenCell(const std::optional<GridCell>& cell);
  // The levels window (made once, then shown again) for a price.
  void ShowLevels(const QString& price);
  LevelsDialog* Levels() const { return levels_; }
  // The cell of a squaring row: on a square of dates the cell that shows the row's date,
  // elsewhere the cell of spiral number count. Framed and scrolled into view as a chosen
  // level is; where there is none the squaring window says so.
  std::optional<GridCell> CellOfSquaringRow(std::int64_t count, std::chrono::sys_days date) const;
  void FrameSquaringRow(std::int64_t count, std::chrono::sys_days date);
  SquaringDialog* Squaring() const { return squaring_; }
  WheelView* Wheel() const { return wheel_; }
  // The wheel's choices, for the workspace; applying them sets the dock's controls.
  WheelChoices CurrentWheelChoices() const;
  void ApplyWheelChoices(const WheelChoices& choices);
  // The wheel's client: each cell's look as the grid paints it, a click, the tool tip.
  WheelLooks WheelCellLooks() const override;
  void WheelCellClicked(std::uint64_t number) override;
  QString WheelToolTipOf(std::uint64_t number) const override;

  // Taking the square elsewhere: the clipboard and files.
  // A larger block is not put on the clipboard: a 5001 square is about 250 MB of text.
  static constexpr std::int64_t kMostCellsToCopy = std::int64_t{5001} * 5001;
  // A block of cells as tab-separated rows in UTF-8, or a single cell's text alone.
  QByteArray BlockText(const velmora::CellBlock& block) const;
  static void PutOnClipboard(const QByteArray& text);
  void CopySelection();
  void CopySquare();
  // Writes the whole square as TSV, or CSV when the name ends in ".csv", replacing the
  // file at once or not at all; a failure raises an Error naming the file and the reason.
  void ExportSquare(const QString& path) const;
  // PNG pictures of the grid as painted: its visible part, or the whole square when it
  // fits kLargestPictureSide; and the whole square over PDF pages. Written as ExportSquare.
  void SaveVisiblePicture(const QString& path) const;
  void SaveWholePicture(const QString& path) const;
  // The PDF is written whole or not at all: false when progress stopped it, the file left
  // as it was.
  bool SaveSquarePdf(const QString& path, const PageProgress& progress = {}) const;
  // The whole wheel, as the dock draws it at zoom 1: a PDF page when the name ends in
  // ".pdf", else a PNG picture of WheelPictureSide. Written as ExportSquare.
  void SaveWheel(const QString& path) const;
  // The heading of each page, saying what the square shows: "Velmora square 37 x 37,
  // dates from 2000.0324, a week a number", "..., Center # 100, counting down, then Bonds
  // from 10503 counting up (2 presses)".
  QString PageTitle() const;
  // The print preview holds every page in memory at once (about 0.5 KB a cell) and builds
  // them before it shows: up to a 401 x 401 square (266 pages, 80 MB, a second or so) it
  // is offered; a larger square is saved as a PDF and printed from there.
  static constexpr std::int64_t kMostCellsToPrint = 401 * 401;
  // File > Fit square to one page, for the PDF and the printer.
  PageFit PagesFit() const;
  bool PreviewFits() const;

  // Workspaces. Saving writes the file whole or not at all; opening reads the whole file
  // first and changes nothing when it is not a workspace. Both raise an Error naming the
  // file and the reason.
  Workspace CurrentWorkspace() const;
  void SaveWorkspace(const QString& path);
  void OpenWorkspace(const QString& path);
  const QString& WorkspacePath() const { return workspacePath_; }
  bool HasUnsavedChanges() const { return isWindowModified(); }

  // The price map (Tools > Price map), none until the user sets one; the map of its texts.
  const std::optional<PriceMapTexts>& PriceMapSet() const { return priceMap_; }
  void SetPriceMap(const std::optional<PriceMapTexts>& map);
  std::optional<velmora::PriceMap> CurrentPriceMap() const;

  // Dates in trading days (Tools > Trading days): none while Dates steps by calendar days.
  const std::optional<TradingDaysTexts>& TradingDaysSet() const { return tradingDays_; }
  void SetTradingDays(const std::optional<TradingDaysTexts>& days);

  // The cell size as View sets it: bigger or smaller by kCellStep, or the default.
  static constexpr std::int32_t kCellStep = 5;
  void ChangeCellSize(int steps);
  void DefaultCellSize();
  // Cells just wide enough for the square's longest text: the longest number of an
  // untouched spiral without reading its cells, else the longest text found.
  void FitCellsToText();
  // Writes a cell size into "Grid Size" and gives the grid that size, without a Start.
  void UseCellSize(std::string_view pixels);
  void SetTheme(Theme theme);

  // The controls as the engine's actions see them.
  std::string Text(velmora::Field field) const override;
  void SetText(velmora::Field field, std::string_view text) override;
  bool Checked(velmora::Box box) const override;
  void SetDayCountCaption(std::string_view caption) override;
  void SetCellSize(std::int32_t pixels) override;
  void SetSquareSize(std::int32_t count) override;
  velmora::CellMatrix& Cells() override;
  void PerformStart() override;
  char DecimalSeparator() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction: the strip and grid from the control table, the handlers, the menus.
  void BuildStrip();
  template <typename T>
  T* Make(Control role, QWidget* parent);
  void ConnectHandlers();
  void CreateActions();
  void CreateMenus();
  void UpdateCommandStates();
  void UpdateRecentMenu();

  // The handlers of the strip.
  void Activate();
  void Start();
  void RecentreOnNumber();
  void RelabelAsBonds();
  void RelabelAsDates();
  void ClearAndStart();
  void ClearMarksAndStart();
  void RelabelAsPrices();
  void EditPriceMap();
  void EditTradingDays();
  // Opens the squaring window on the current cell's price and the 1st date.
  void ShowSquaring();
  // The day count's tool tip: the calendar days it counts and the trading days between the
  // same two dates, in the trading calendar Dates uses (weekdays when it uses none).
  void UpdateDayCountToolTip();
  void FindNumberChanged();
  // Runs a handler through RunHandler, with the wait cursor when the square is large.
  bool RunAction(const std::function<void()>& handler);
  // RunAction for a handler that changes what a workspace keeps.
  bool RunChange(const std::function<void()>& handler);
  // A spin button's step, as a handler: a step that fails also ends the button's repeat.
  void ConnectSpin(SpinButton* spin, void (*step)(velmora::FormControls&, bool));
  // Marks the window as changed since it was last saved or opened.
  void Changed();

  // The grid's client: painting, selection, tool tips, frames and the context menu.
  void BeginPaintPass() override;
  void DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) override;
  void PaintFailed(const std::string& message) override;
  void CellSelected(GridCell cell) override;
  QString ToolTipOf(GridCell cell) override;
  std::optional<CellFrame> FrameOf(GridCell cell) const override;
  void ContextMenuRequested(GridCell cell, QPoint globalPos) override;

  // View > Wheel: the dock with the wheel and its choices (rings, zero, direction).
  void CreateWheelDock();
  // The cells under the wheel's arms: listed in the dock and framed in both views, listed
  // again (with their texts) when the cells change.
  void ArmsTurned();
  void ListArmCells();

  // The overlays and levels of the target cell.
  void SetOverlay(std::vector<std::uint64_t> numbers);
  void ShowLevelsOfTarget();
  // Edit > Find: opens the dialog; goes to the next or previous cell showing its text,
  // searching anew when the text or the cells have changed since the last search.
  void OpenFind();
  void FindStep(bool forward);
  // Whether the last search's matches are those of the cells as they are.
  bool FindIsCurrent() const;
  // The current cell's tool tip, shown over it from the keyboard.
  void InspectCurrentCell();
  // The cell's price (velmora::CellPrice) as a text for the levels window.
  QString PriceOf(GridCell cell) const;

  // Asking for files, and the handlers behind the File menu.
  // Asks for a file to save (AskForSaveFile), in the folder this kind of dialog ("export",
  // "picture" ...) last used. Empty when the user cancelled.
  QString AskForFile(const QString& caption, const QString& folderKind, const QList<FileKind>& kinds);
  void ExportSquareAs();
  void SaveVisiblePictureAs();
  void SaveWholePictureAs();
  void SaveSquarePdfAs();
  void PrintSquare();
  void SaveWheelAs();
  void PrintWheel();
  // The heading of the wheel's page: PageTitle with the wheel's rings.
  QString WheelTitle() const;
  bool SaveWorkspaceOrAsk();
  bool SaveWorkspaceAs();
  void OpenWorkspaceAsk();
  // Offers to save unsaved changes; false when the user cancels.
  bool MaySetWorkspaceAside();
  void RememberRecent(const QString& path);
  void ShowConventions();
  void ShowAbout();

  // The record of the grid's content: the actions since the last Start.
  StripState CurrentStrip() const;
  void ApplyStrip(const StripState& strip);
  // Runs an action that changes the cells and records it: Start-like actions replace
  // the record, Bonds adds to it. An action that fails is recorded when it changed the
  // cells before failing, so that the replay fails at the same cell.
  void Recorded(GridAction action);
  void Replay(const std::vector<GridStep>& steps);
  void RunGridAction(GridAction action);

  // The inputs of the colouring rules that come from the fields, read once per paint pass.
  void TakePaintSnapshot();

  struct PaintSnapshot {
    std::string squareSizeText;
    std::string findText;
    std::string dayCountText;
    std::uint64_t cellsRevision = 0;
    // On a square of prices a cell's text is a price, not a count: the day-count rule,
    // which reads each text as a count, passes over the cells it cannot read.
    bool showsPrices = false;
    friend bool operator==(const PaintSnapshot&, const PaintSnapshot&) = default;
  };

  std::array<QWidget*, kControlCount> controls_{};
  std::array<QLineEdit*, velmora::kFieldCount> fieldEdits_{};
  std::array<QCheckBox*, velmora::kBoxCount> boxes_{};
  QWidget* stripHost_;  // the central widget: the strip over the grid
  StringGrid* grid_;
  QGroupBox* panel_;
  QPushButton* startButton_;
  QPushButton* endButton_;
  QPushButton* centreButton_;
  QPushButton* bondsButton_;
  QPushButton* datesButton_;
  QPushButton* clearButton_;
  QPushButton* clearMarksButton_;
  QLineEdit* findNumberEdit_;
  QLineEdit* secondDateEdit_;
  QLineEdit* squareSizeEdit_;
  QCheckBox* centreUpBox_;
  QCheckBox* daysBox_;
  AutoSizeLabel* dayCountLabel_;
  SpinButton* squareSizeSpin_;
  SpinButton* secondDateSpin_;
  SpinButton* cellSizeSpin_;

  WindowActions actions_{};
  velmora::SelectionMarks marks_;
  Overlay overlay_;
  std::optional<GridCell> menuCell_;  // while the grid's context menu is open
  LevelsDialog* levels_ = nullptr;
  FindDialog* findDialog_ = nullptr;
  SquaringDialog* squaring_ = nullptr;
  QDockWidget* wheelDock_ = nullptr;
  WheelView* wheel_ = nullptr;
  QPlainTextEdit* armList_ = nullptr;  // the cells under the wheel's arms, as TSV
  struct WheelControls {
    QSpinBox* rings = nullptr;
    QComboBox* zero = nullptr;
    QCheckBox* counterClockwise = nullptr;
    QCheckBox* dateRing = nullptr;
    QSpinBox* dateYear = nullptr;
    QSpinBox* sunZero = nullptr;
    std::array<QCheckBox*, velmora::kArmFigures.size()> shown{};
    std::array<QDoubleSpinBox*, velmora::kArmFigures.size()> turns{};
  } wheelControls_;
  std::unordered_set<std::uint64_t> armCells_;
  std::uint64_t armsRevision_ = 0;  // the cells' revision the list was made from
  std::optional<PriceMapTexts> priceMap_;
  std::optional<TradingDaysTexts> tradingDays_;
  // The last search: its text, the cells' revision it searched, the cells that showed
  // the text in reading order, and the one Find went to last.
  struct FindState {
    std::string text;
    std::uint64_t revision = 0;
    std::vector<velmora::CellPlace> matches;
    std::optional<std::size_t> current;
  };
  FindState find_;
  bool activated_ = false;
  // The actions since the last Start, and whether one is running (its inner Start is
  // part of it, not an action of its own).
  std::vector<GridStep> steps_;
  bool recording_ = false;
  QString workspacePath_;
  PaintSnapshot snapshot_;
  // The inputs under which a paint error was last reported: the same error is not
  // reported again until they change.
  std::optional<PaintSnapshot> reportedPaintError_;
};
