// The main window's commands: the command table, the actions, menus and context menu it
// builds, and the handlers of the View and Help menus and the overlays.

#include <QDockWidget>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <map>

#include "engine/angle_sets.h"
#include "support/handler_guard.h"
#include "main/main_window.h"
#include "engine/numeric_text.h"
#include "support/settings.h"
#include "engine/square_cells.h"
#include "files/square_pictures.h"

namespace {

const QKeySequence kFitCellsKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F);

// The conventions the tool tips, overlays and levels follow, as the README states them.
const char* const kConventions =
    "<p><b>The spiral.</b> 1 in the centre, 2 to its left, then clockwise (3 up-left, 4 up, 5 up-right, "
    "6 right, 7 down-right, 8 down, 9 down-left), so the odd squares 9, 25, 49 ... run down the "
    "lower-left diagonal.</p>"
    "<p><b>Ring</b> k of a number n: (2k-1)&sup2; &lt; n &le; (2k+1)&sup2;; ring k holds 8k numbers and 1 "
    "is ring 0.</p>"
    "<p><b>Angle</b>: degrees clockwise from the line running left from the centre, exactly from the "
    "cell's place, in steps of 45/k on ring k: 2, 11, 28 lie at 0; 4, 15, 34 at 90; the odd squares at "
    "315.</p>"
    "<p><b>Root angle</b>: (180 &times; &radic;P - 225) mod 360 for any price P. It equals the angle on "
    "the odd squares and is at most one cell away elsewhere.</p>"
    "<p><b>Line</b>: centre (1), cardinal (the centre row and column), ordinal (the diagonals), or "
    "none.</p>"
    "<p><b>Levels</b>: a price P turned by a degrees is (&radic;P + a/180)&sup2;, so a full turn adds 2 "
    "to the root: 16 turned by 360 is 36, 100 by 180 is 121.</p>";

}  // namespace

std::vector<CommandRow> MainWindow::OwnCommands() {
  using C = Command;
  using W = MainWindow;
  // A handler that changes or reads the square, under the wait cursor when it is large;
  // and one that opens a window or a dialog, reported but never under the wait cursor.
  const auto busy = [this](void (W::*handler)()) { return [this, handler] { RunAction([&] { (this->*handler)(); }); }; };
  const auto guarded = [this](void (W::*handler)()) { return [this, handler] { RunHandler([&] { (this->*handler)(); }); }; };
  const auto overlay = [this](int degrees) { return [this, degrees] { RunAction([&] { OverlayOfTarget(degrees); }); }; };
  const auto theme = [this](Theme chosen) {
    return CommandRow{C::ThemeSystem, "&View/&Theme", false, "", "The window's colours; the square keeps its own", {}, 0,
                      {}, {}, [chosen] { return Settings::ChosenTheme() == chosen; }, [this, chosen] { SetTheme(chosen); }};
  };
  const auto named = [](CommandRow row, C id, const char* text) {
    row.id = id;
    row.text = text;
    return row;
  };
  return {
      // id, menu, separator before, text, tip, shortcuts, context place, enabled, current text, checked, handler
      {C::OpenWorkspace, "&File", false, "&Open workspace...", "Open a saved workspace", {QKeySequence::Open}, 0, {}, {},
       {}, [this] { OpenWorkspaceAsk(); }},
      {C::SaveWorkspace, "&File", false, "&Save workspace", "Save the fields, the square and its marks to the workspace file",
       {QKeySequence::Save}, 0, {}, {}, {}, [this] { SaveWorkspaceOrAsk(); }},
      {C::SaveWorkspaceAs, "&File", false, "Save workspace &as...", "Save the workspace to a new file",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, 0, {}, {}, {}, [this] { SaveWorkspaceAs(); }},
      {C::RecentWorkspaces, "&File", false, "&Recent workspaces", "The workspaces opened or saved last", {}, 0,
       [] { return !Settings::RecentWorkspaces().isEmpty(); }, {}, {}, {}},
      {C::ReopenAtStart, "&File", false, "Reope&n the last workspace at start",
       "Open the workspace opened or saved last when Velmora starts without a file", {}, 0, {}, {},
       [] { return Settings::ReopensLastWorkspace(); },
       [this] { Settings::SetReopensLastWorkspace(Action(C::ReopenAtStart)->isChecked()); }},
      {C::Quit, "&File", true, "&Quit", "Close Velmora", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, 0, {}, {}, {},
       [this] { close(); }},

      {C::Undo, "&Edit", false, "&Undo", "Take back the last change to the square, its marks or its settings",
       {QKeySequence::Undo}, 0, [this] { return document_->UndoStack()->canUndo(); },
       [this] { return document_->UndoStack()->canUndo() ? "&Undo " + document_->UndoStack()->undoText() : "&Undo"; },
       {},
       [this] { RunAction([&] { document_->UndoStack()->undo(); }); }},
      {C::Redo, "&Edit", false, "&Redo", "Make the change taken back again",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}, 0,
       [this] { return document_->UndoStack()->canRedo(); },
       [this] { return document_->UndoStack()->canRedo() ? "&Redo " + document_->UndoStack()->redoText() : "&Redo"; },
       {},
       [this] { RunAction([&] { document_->UndoStack()->redo(); }); }},
      {C::ClearSelection, "&Edit", false, "C&lear selection", "Select the current cell alone",
       {QKeySequence(Qt::Key_Escape)}, 0, {}, {}, {}, [this] { grid_->CollapseSelection(); }},

      {C::BiggerCells, "&View", false, "&Bigger cells", "Make the cells bigger", {QKeySequence::ZoomIn}, 0, {}, {}, {},
       [this] { RunAction([&] { ChangeCellSize(1); }); }},
      {C::SmallerCells, "&View", false, "&Smaller cells", "Make the cells smaller", {QKeySequence::ZoomOut}, 0, {}, {},
       {}, [this] { RunAction([&] { ChangeCellSize(-1); }); }},
      {C::DefaultCells, "&View", false, "&Default cell size", "Cells of the default size",
       {QKeySequence(Qt::CTRL | Qt::Key_0)}, 0, {}, {}, {}, busy(&W::DefaultCellSize)},
      {C::FitCells, "&View", false, "&Fit cells to text", "Cells just wide enough for the square's longest text",
       {kFitCellsKey}, 0, {}, {}, {}, busy(&W::FitCellsToText)},
      {C::FitCellsAfterRelabel, "&View", false, "Fit cells &after a relabel",
       "After Center, Dates, Bonds or Prices, widen the cells where their texts would be cut", {}, 0, {}, {},
       [] { return Settings::FitsCellsAfterRelabel(); },
       [this] { Settings::SetFitsCellsAfterRelabel(Action(C::FitCellsAfterRelabel)->isChecked()); }},
      named(theme(Theme::System), C::ThemeSystem, "&System"),
      named(theme(Theme::Light), C::ThemeLight, "&Light"),
      named(theme(Theme::Dark), C::ThemeDark, "&Dark"),

      {C::SameAngle, "&Tools/&Overlay of the current cell", false, "Same &angle",
       "Frame the cells at this cell's angle on every ring", {}, 11, {}, {}, {}, overlay(0)},
      {C::Set90, "&Tools/&Overlay of the current cell", false, "&90° set", "Frame the cells 90° apart on this cell's ring",
       {}, 12, {}, {}, {}, overlay(90)},
      {C::Set120, "&Tools/&Overlay of the current cell", false, "&120° set",
       "Frame the cells 120° apart on this cell's ring", {}, 13, {}, {}, {}, overlay(120)},
      {C::Set180, "&Tools/&Overlay of the current cell", false, "18&0° set",
       "Frame the cells 180° apart on this cell's ring", {}, 14, {}, {}, {}, overlay(180)},
      {C::ClearOverlay, "&Tools/&Overlay of the current cell", false, "&Clear overlay", "Remove the frames", {}, 15, {},
       {}, {}, [this] { RunAction([&] { document_->SetOverlay({}); }); }},
      {C::Prices, "&Tools", false, "Relabel as &prices", "Start, then show every cell's price on the price map", {}, 0,
       {}, {}, {}, [this] { RunAction([&] { Relabel(GridAction::Prices); }); }},
      {C::InspectCell, "&Tools", false, "Cell &inspector", "Show the current cell's tool tip",
       {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, 0, {}, {}, {}, guarded(&W::InspectCurrentCell)},

      {C::Conventions, "&Help", false, "&Conventions", "How Velmora counts rings, angles and levels",
       {QKeySequence::HelpContents}, 0, {}, {}, {}, [this] { ShowConventions(); }},
      {C::About, "&Help", false, "&About Velmora", "Velmora's version", {}, 0, {}, {}, {}, [this] { ShowAbout(); }},
  };
}

void MainWindow::CreateActions() {
  // One table, in the order of Command, which is the order of the menus.
  commands_ = OwnCommands();
  for (const auto& module : modules_) std::ranges::move(module->Commands(), std::back_inserter(commands_));
  std::ranges::sort(commands_, {}, &CommandRow::id);
  for (const CommandRow& row : commands_) {
    // A disabled action swallows its shortcut: where the menu says why it is disabled,
    // the shortcut says it too, in the status bar.
    if (!row.keys.isEmpty() && row.enabled && row.currentText) {
      auto* refused = new QShortcut(this);
      refused->setKeys(row.keys);
      refused->setEnabled(false);
      connect(refused, &QShortcut::activated, this,
              [this, id = row.id] { statusBar()->showMessage(QString(Action(id)->text()).remove('&')); });
      refusedShortcuts_[static_cast<std::size_t>(row.id)] = refused;
    }
    auto* action = new QAction(row.text, this);
    action->setStatusTip(row.tip);
    action->setToolTip(row.tip);
    action->setShortcuts(row.keys);
    action->setCheckable(static_cast<bool>(row.checked));
    if (row.run) connect(action, &QAction::triggered, this, row.run);
    addAction(action);  // its shortcut works wherever the focus is in the window
    actions_[static_cast<std::size_t>(row.id)] = action;
  }
  Action(Command::RecentWorkspaces)->setMenu(new QMenu(this));
}

void MainWindow::CreateMenus() {
  std::map<QString, QMenu*> menus;
  const std::function<QMenu*(const QString&)> menuOf = [&](const QString& path) {
    QMenu*& menu = menus[path];
    if (!menu) {
      const qsizetype slash = path.lastIndexOf('/');
      menu = slash < 0 ? menuBar()->addMenu(path) : menuOf(path.left(slash))->addMenu(path.mid(slash + 1));
      connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
    }
    return menu;
  };
  for (const CommandRow& row : CommandTable()) {
    QMenu* menu = menuOf(row.menu);
    if (row.separatorBefore) menu->addSeparator();
    menu->addAction(Action(row.id));
  }
  // What enables a command follows the square's size, the undo history and the dock.
  connect(grid_, &StringGrid::CountsChanged, this, &MainWindow::UpdateCommandStates);
  connect(document_->UndoStack(), &QUndoStack::indexChanged, this, &MainWindow::UpdateCommandStates);
  for (const auto& module : modules_)
    if (QDockWidget* dock = module->Dock()) connect(dock, &QDockWidget::visibilityChanged, this, &MainWindow::UpdateCommandStates);
  UpdateRecentMenu();
  UpdateCommandStates();
}

void MainWindow::UpdateCommandStates() {
  for (const CommandRow& row : CommandTable()) {
    QAction* action = Action(row.id);
    const bool enabled = !row.enabled || row.enabled();
    action->setEnabled(enabled);
    if (QShortcut* refused = refusedShortcuts_[static_cast<std::size_t>(row.id)]) refused->setEnabled(!enabled);
    if (row.currentText) action->setText(row.currentText());
    if (row.checked) action->setChecked(row.checked());
  }
}

void MainWindow::ContextMenuRequested(GridCell cell, QPoint globalPos) {
  menuCell_ = cell;
  UpdateCommandStates();
  std::vector<const CommandRow*> rows;
  for (const CommandRow& row : CommandTable()) {
    if (row.contextPlace > 0) rows.push_back(&row);
  }
  std::ranges::sort(rows, {}, &CommandRow::contextPlace);
  QMenu menu(this);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i]->contextPlace / 10 != rows[i - 1]->contextPlace / 10) menu.addSeparator();
    menu.addAction(Action(rows[i]->id));
  }
  menu.exec(globalPos);
  menuCell_.reset();
}

void MainWindow::OverlayOfTarget(int degrees) {
  const std::uint64_t number = document_->SpiralNumberAt(TargetCell());
  if (degrees == 0) {
    const std::int64_t outerRing = std::max(grid_->ColCount(), grid_->RowCount()) / 2 + 1;
    document_->SetOverlay(velmora::SameAngleNumbers(number, outerRing));
  } else {
    document_->SetOverlay(velmora::RingSetNumbers(number, degrees));
  }
}

void MainWindow::ChangeCellSize(int steps) {
  const std::int64_t size = velmora::TextToInteger(document_->Text(velmora::Field::CellSize));
  document_->UseCellPixels(steps > 0 ? "Bigger cells" : "Smaller cells",
                           std::max<std::int64_t>(1, size + std::int64_t{steps} * kCellStep));
}

void MainWindow::DefaultCellSize() {
  document_->UseCellPixels("Default cell size", velmora::TextToInteger(velmora::DefaultText(velmora::Field::CellSize)));
}

std::int64_t MainWindow::CellPixelsForTexts() const {
  const std::size_t longest = velmora::LongestText(document_->Cells());
  // As wide as that many of the widest character a cell holds, with the 2 pixels the grid
  // leaves before a text and as many after it; never shorter than a line of text.
  const QFontMetrics metrics(grid_->font());
  int widest = 0;
  for (QChar c : QString("0123456789-+.,E")) widest = std::max(widest, metrics.horizontalAdvance(c));
  return std::max<std::int64_t>(static_cast<std::int64_t>(longest) * widest, metrics.height()) + 4;
}

void MainWindow::FitCellsToText() { document_->UseCellPixels("Fit cells to text", CellPixelsForTexts()); }

void MainWindow::Relabel(GridAction action) {
  document_->Change(document_->NameOf(action), [&] {
    document_->Press(action);
    // Texts wider than the cells would show cut ("05172" for 051720): the same step widens
    // the cells, or the status bar says how.
    const std::int64_t needed = CellPixelsForTexts();
    if (needed <= document_->CellPixels()) return;
    if (Settings::FitsCellsAfterRelabel()) {
      document_->UseCellPixels("Fit cells to text", needed);
    } else {
      statusBar()->showMessage(QString("The texts are wider than the cells: View > Fit cells to text (%1) shows them whole")
                                   .arg(kFitCellsKey.toString(QKeySequence::NativeText)));
    }
  });
}

void MainWindow::SetTheme(Theme theme) {
  ApplyTheme(theme);
  Settings::SetChosenTheme(theme);
  UpdateCommandStates();
}

void MainWindow::ShowConventions() { QMessageBox::information(this, "Velmora conventions", kConventions); }

void MainWindow::ShowAbout() {
  QMessageBox::about(this, "About Velmora",
                     QString("<p><b>Velmora %1</b></p><p>The Gann Square of Nine: numbers, prices, dates and "
                             "bond quotes on a square spiral.</p>")
                         .arg(VELMORA_VERSION));
}
