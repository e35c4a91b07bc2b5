#pragma once
// The main window: a menu bar over the control strip and the Square-of-Nine grid, with
// the features' modules (the chart, the wheel, find, the tool windows) attached to it as
// their context. What the window shows is the square's document: the strip, the grid and
// the modules' views are views of it, and the window's handlers hand the user's commands
// to it and report what fails. The window builds its menus from its own commands and each
// module's, and asks every module for a cell's frames and notes.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/square_document.h"
#include "grid/string_grid.h"
#include "module/command_table.h"
#include "module/module_context.h"
#include "module/window_module.h"
#include "strip/control_strip.h"
#include "support/save_file_dialog.h"
#include "support/theme.h"

class QAction;
class QMenu;
class QShortcut;

class MainWindow : public QMainWindow, private StringGridClient, public ModuleContext {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  static constexpr const char* kTitle = "Velmora - Square of Nine";

  SquareDocument& Document() const override { return *document_; }
  StringGrid& Grid() const override { return *grid_; }
  QMainWindow& Window() override { return *this; }
  ModuleSignals& Signals() override { return signals_; }
  // A module by its type (every window has one of each).
  template <typename M>
  M& Module() const {
    for (const auto& module : modules_)
      if (auto* found = dynamic_cast<M*>(module.get())) return *found;
    throw std::logic_error("no such module");
  }
  // A control by its role, as the kind the table gives it.
  template <typename T>
  T* ControlAs(Control role) const {
    return strip_->ControlAs<T>(role);
  }
  // A command's action, shared by the menu bar, the grid's menu and the shortcuts.
  QAction* Action(Command id) const override { return actions_[static_cast<std::size_t>(id)]; }
  // The window's own commands and every module's, in the order of Command.
  const std::vector<CommandRow>& CommandTable() const { return commands_; }

  // The module's context.
  QString CellToolTip(GridCell cell) const override;
  GridCell TargetCell() const override { return menuCell_.value_or(grid_->CurrentCell()); }
  std::optional<GridCell> RightClickedCell() const override { return menuCell_; }
  void BeginFramePass() override;
  std::optional<CellFrame> FrameOf(GridCell cell) const override;
  void FrameChosenCell(const QString& what, const std::optional<GridCell>& cell) override;
  bool RunAction(const std::function<void()>& handler) override;
  void Say(const QString& message) override;
  void Relabel(GridAction action) override;
  // The heading of each page, saying what the square shows (SquareDocument::Title).
  QString PageTitle() const { return document_->Title(); }

  // Workspaces: the document's, with the grid's selection and scroll. Saving and opening
  // raise an Error naming the file and the reason.
  Workspace CurrentWorkspace() const;
  void SaveWorkspace(const QString& path);
  void OpenWorkspace(const QString& path);
  // At start: the workspace named on the command line, else the last one where File >
  // Reopen the last workspace at start is ticked; a refusal is reported and the window
  // stays as it started.
  void OpenAtStart(const QStringList& arguments);
  // The views a workspace shows and where it placed them.
  void ShowViews(const ViewsShown& views);
  // How long restored views take to be laid out, the square keeping its room meanwhile.
  static constexpr int kViewsSettle = 1000;  // milliseconds

  // The cell size as View sets it: bigger or smaller by kCellStep, or the default.
  static constexpr std::int32_t kCellStep = 5;
  void ChangeCellSize(int steps);
  void DefaultCellSize();
  // Cells just wide enough for the square's longest text: the longest number of an
  // untouched spiral without reading its cells, else the longest text found.
  void FitCellsToText();
  // The cell size at which the longest text of the square shows whole.
  std::int64_t CellPixelsForTexts() const;
  void SetTheme(Theme theme);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Construction: the modules, the views of the document, the handlers, the menus.
  void AttachModules();
  void FollowDocument();
  void ConnectHandlers();
  void CreateActions();
  void CreateMenus();
  std::vector<CommandRow> OwnCommands();
  void UpdateCommandStates();
  void UpdateRecentMenu();
  void UpdateTitle();

  // Center, saying in the status bar where a price with decimals goes instead.
  void PressCentre();
  // A spin button's step, as a handler: a step that fails also ends the button's repeat.
  void ConnectSpin(Control role, const QString& what, void (*step)(velmora::FormControls&, bool));

  // The grid's client: painting, selection, tool tips, frames and the context menu.
  void BeginPaintPass() override;
  void DrawCell(GridCanvas& canvas, GridCell cell, const QRect& rect) override;
  void PaintFailed(const std::string& message) override;
  void CellSelected(GridCell cell) override;
  QString ToolTipOf(GridCell cell) override;
  void ContextMenuRequested(GridCell cell, QPoint globalPos) override;

  // The overlays of the target cell: 0 for the same angle, else a ring's set of that many
  // degrees.
  void OverlayOfTarget(int degrees);
  // The current cell's tool tip, shown over it from the keyboard.
  void InspectCurrentCell();

  // The handlers behind the File menu.
  bool SaveWorkspaceOrAsk();
  bool SaveWorkspaceAs();
  void OpenWorkspaceAsk();
  // Offers to save unsaved changes; false when the user cancels.
  bool MaySetWorkspaceAside();
  void RememberRecent(const QString& path);
  void ShowConventions();
  void ShowAbout();

  // The inputs of the colouring rules that come from the fields, read once per paint pass.
  void TakePaintSnapshot();

  struct PaintSnapshot {
    velmora::CellStyleSnapshot style;
    std::uint64_t cellsRevision = 0;
    // On a square of prices a cell's text is a price, not a count: the day-count rule,
    // which reads each text as a count, passes over the cells it cannot read.
    bool showsPrices = false;
    // The inputs a paint error stands for: a new mark raises no error of its own.
    bool SameInputs(const PaintSnapshot& other) const {
      return style.squareSizeText == other.style.squareSizeText && style.findText == other.style.findText &&
             style.dayCountText == other.style.dayCountText && cellsRevision == other.cellsRevision &&
             showsPrices == other.showsPrices;
    }
  };


  SquareDocument* document_;
  ControlStrip* strip_;
  StringGrid* grid_;

  ModuleSignals signals_;
  std::vector<std::unique_ptr<WindowModule>> modules_;
  std::vector<const WindowModule*> framing_;  // the modules that framed cells as a paint began
  std::vector<CommandRow> commands_;
  std::array<QAction*, kCommandCount> actions_{};
  // The shortcuts that say why a disabled command does nothing (none for most commands).
  std::array<QShortcut*, kCommandCount> refusedShortcuts_{};
  std::optional<GridCell> menuCell_;  // while the grid's context menu is open
  QSize shownCounts_;  // the square's counts when they last changed
  bool activated_ = false;
  PaintSnapshot snapshot_;
  // The inputs under which a paint error was last reported: the same error is not
  // reported again until they change.
  std::optional<PaintSnapshot> reportedPaintError_;
  // While restored views are laid out, the square's least width is raised; this gives it
  // back, with the least width it had before, once they have settled.
  QTimer viewsSettle_;
  int squareLeast_ = 0;
};
