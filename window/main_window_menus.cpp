// The main window's commands: each one QAction with its text, shortcut and status tip,
// created once and shown in the menu bar and, where it acts on a cell or the square, in
// the grid's context menu; and the View menu's cell sizes and themes.

#include <QActionGroup>
#include <QDockWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>

#include "angle_sets.h"
#include "handler_guard.h"
#include "main_window.h"
#include "numeric_text.h"
#include "settings.h"
#include "spiral.h"
#include "square_pictures.h"

namespace {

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

// Wires up the commands but fires none of them. It needs wheelDock_ to exist already, since the
// wheel's command is taken from the dock, and it must run before CreateMenus, which puts the
// pointers stored in actions_ into the menus. The handlers reach grid_ and actions_ through this
// when they are triggered, not here.
void MainWindow::CreateActions() {
  // The window is parent of each action made here, so the actions outlive whatever menu shows
  // them. An empty key list gives a command without a shortcut.
  const auto make = [this](const QString& text, const QString& tip, const QList<QKeySequence>& keys,
                           const std::function<void()>& handler) {
    auto* action = new QAction(text, this);
    action->setStatusTip(tip);
    action->setToolTip(tip);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);  // its shortcut works wherever the focus is in the window
    return action;
  };
  // Turns a member function into a handler that goes through RunAction. The returned closure holds
  // its own copy of the member pointer, because it is called long after this function has
  // returned.
  const auto run = [this](void (MainWindow::*handler)()) { return [this, handler] { RunAction([this, handler] { (this->*handler)(); }); }; };
  WindowActions& a = actions_;
  a.openWorkspace = make("&Open workspace...", "Open a saved workspace", {QKeySequence::Open}, [this] { OpenWorkspaceAsk(); });
  a.saveWorkspace = make("&Save workspace", "Save the fields, the square and its marks to the workspace file",
                         {QKeySequence::Save}, [this] { SaveWorkspaceOrAsk(); });
  a.saveWorkspaceAs = make("Save workspace &as...", "Save the workspace to a new file",
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { SaveWorkspaceAs(); });
  a.exportSquare = make("&Export square as TSV/CSV...", "Write every cell as tab- or comma-separated text",
                        {QKeySequence(Qt::CTRL | Qt::Key_E)}, run(&MainWindow::ExportSquareAs));
  a.saveVisiblePicture = make("Save picture of the &visible part...", "Write the visible cells as a PNG picture", {},
                              run(&MainWindow::SaveVisiblePictureAs));
  a.saveWholePicture = make("Save &picture of the square...", "Write the whole square as a PNG picture", {},
                            run(&MainWindow::SaveWholePictureAs));
  a.savePdf = make("Save square as P&DF...", "Lay the whole square over A4 pages of a PDF", {},
                   run(&MainWindow::SaveSquarePdfAs));
  // The handler can read actions_.fitToPage because the field is assigned long before a user can
  // trigger it. Qt flips the check before it emits triggered, so isChecked() already gives the new
  // choice.
  a.fitToPage = make("&Fit square to one page", "Scale the square to one page of the PDF or printout while its text "
                     "stays readable (4 points); a larger square is laid over many pages",
                     {}, [this] {
                       QSettings(kSettingsOrganisation, kSettingsApplication).setValue(kFitToPageKey, actions_.fitToPage->isChecked());
                     });
  // The action must be checkable before the saved choice is restored, since only a checkable
  // action can be checked. setChecked does not emit triggered, so restoring the choice does not
  // write it back to the settings.
  a.fitToPage->setCheckable(true);
  a.fitToPage->setChecked(QSettings(kSettingsOrganisation, kSettingsApplication).value(kFitToPageKey, false).toBool());
  a.saveWheel = make("Save &wheel as PNG/PDF...", "Write the whole wheel as a PNG picture or a PDF page", {},
                     run(&MainWindow::SaveWheelAs));
  a.printWheel = make("Print w&heel...", "Preview and print the whole wheel on one page", {}, run(&MainWindow::PrintWheel));
  a.print = make("Pr&int...", "Preview and print the square's pages", {QKeySequence::Print}, run(&MainWindow::PrintSquare));
  a.quit = make("&Quit", "Close Velmora", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });

  // keyBindings gives every key the platform binds to Copy, while a QKeySequence built from a
  // standard key, as for Open or Save, holds just the primary one.
  a.copy = make("&Copy", "Copy the selected cells as tab-separated rows",
                QKeySequence::keyBindings(QKeySequence::Copy), run(&MainWindow::CopySelection));
  a.copySquare = make("Copy s&quare", "Copy every cell as tab-separated rows", {}, run(&MainWindow::CopySquare));
  a.find = make("&Find...", "Find the cells that show a text, without changing any", {QKeySequence::Find},
                [this] { OpenFind(); });
  // Both directions share FindStep: true goes forward, false goes back.
  a.findNext = make("Find &next", "Go to the next cell that shows the text searched for", {QKeySequence::FindNext},
                    [this] { RunAction([this] { FindStep(true); }); });
  a.findPrevious = make("Find pre&vious", "Go to the previous cell that shows the text searched for",
                        {QKeySequence::FindPrevious}, [this] { RunAction([this] { FindStep(false); }); });
  a.clearSelection = make("C&lear selection", "Select the current cell alone", {QKeySequence(Qt::Key_Escape)},
                          [this] { grid_->CollapseSelection(); });

  // The argument counts steps, not pixels: ChangeCellSize multiplies it by kCellStep, and the sign
  // gives the direction.
  a.biggerCells = make("&Bigger cells", "Make the cells bigger", {QKeySequence::ZoomIn}, [this] {
    RunChange([this] { ChangeCellSize(1); });
  });
  a.smallerCells = make("&Smaller cells", "Make the cells smaller", {QKeySequence::ZoomOut}, [this] {
    RunChange([this] { ChangeCellSize(-1); });
  });
  a.fitCells = make("&Fit cells to text", "Cells just wide enough for the square's longest text", {},
                    [this] { RunChange([this] { FitCellsToText(); }); });
  a.defaultCells = make("&Default cell size", "Cells of the default size", {QKeySequence(Qt::CTRL | Qt::Key_0)},
                        [this] { RunChange([this] { DefaultCellSize(); }); });
  // A QActionGroup is exclusive by default, so checking one theme unchecks the one before it.
  auto* themes = new QActionGroup(this);
  const std::array<std::pair<Theme, const char*>, 3> themeNames = {
      {{Theme::System, "&System"}, {Theme::Light, "&Light"}, {Theme::Dark, "&Dark"}}};
  for (const auto& [theme, name] : themeNames) {
    QAction* action = make(name, "The window's colours; the square keeps its own", {}, [this, theme] { SetTheme(theme); });
    action->setCheckable(true);
    themes->addAction(action);
    // The action is filed under its enumerator's value. SetTheme and CreateMenus look it up by the
    // same cast, so a Theme's value must stay a valid index into the array; the menu's order
    // follows these indexes and not the list above.
    a.themes[static_cast<std::size_t>(theme)] = action;
  }

  // Builds the handler for one overlay command. Here 0 is not a turn but selects the same-angle
  // set over the rings; another value asks for the set on the cell's own ring. The cell is looked
  // up at each trigger, so the command acts on the target of that moment.
  const auto overlay = [this](int degrees) {
    return [this, degrees] {
      RunHandler([&] {
        const std::uint64_t number = SpiralNumberAt(TargetCell());
        if (degrees == 0) {
          // The longer side decides how far out the rings must go. With 9 columns and 7 rows this
          // is 9 / 2 + 1 = 5, one more than the 4 rings that fit around the centre of a side of 9,
          // so the edge is covered for even sides too.
          const std::int64_t outerRing = std::max(grid_->ColCount(), grid_->RowCount()) / 2 + 1;
          SetOverlay(velmora::SameAngleNumbers(number, outerRing));
        } else {
          SetOverlay(velmora::RingSetNumbers(number, degrees));
        }
      });
    };
  };
  a.sameAngle = make("Same &angle", "Frame the cells at this cell's angle on every ring", {}, overlay(0));
  a.set90 = make("&90° set", "Frame the cells 90° apart on this cell's ring", {}, overlay(90));
  a.set120 = make("&120° set", "Frame the cells 120° apart on this cell's ring", {}, overlay(120));
  a.set180 = make("18&0° set", "Frame the cells 180° apart on this cell's ring", {}, overlay(180));
  // An empty list takes the frames away, because SetOverlay clears the old ones before it sets the
  // new.
  a.clearOverlay = make("&Clear overlay", "Remove the frames", {}, [this] { SetOverlay({}); });
  a.levels = make("&Levels from this number...", "Open the levels window on this cell's price", {},
                  [this] { RunHandler([this] { ShowLevelsOfTarget(); }); });
  a.priceMap = make("Price &map...", "Set the start, increment and notation of the prices on the square", {},
                    [this] { EditPriceMap(); });
  a.tradingDays = make("&Trading days...", "Let Dates step one trading day a number, in a calendar you choose", {},
                       [this] { EditTradingDays(); });
  a.squaring = make("S&quaring...", "The days after a pivot whose count stands at an aspect to the pivot price", {},
                    [this] { RunHandler([this] { ShowSquaring(); }); });
  a.prices = make("Relabel as &prices", "Start, then show every cell's price on the price map", {},
                  [this] { RunChange([this] { RelabelAsPrices(); }); });
  a.inspectCell = make("Cell &inspector", "Show the current cell's tool tip", {QKeySequence(Qt::SHIFT | Qt::Key_F1)},
                       [this] { RunHandler([this] { InspectCurrentCell(); }); });
  // The dock owns this checkable action and keeps its check in step with whether the dock is
  // shown. It does not come from make, so its text and status tip are set by hand and it gets no
  // shortcut here.
  a.wheel = wheelDock_->toggleViewAction();
  a.wheel->setText("&Wheel");
  a.wheel->setStatusTip("Show the square as a wheel beside the grid");
  a.conventions = make("&Conventions", "How Velmora counts rings, angles and levels", {QKeySequence::HelpContents},
                       [this] { ShowConventions(); });
  a.about = make("&About Velmora", "Velmora's version", {}, [this] { ShowAbout(); });
}

// Needs the actions of CreateActions. The reference a is a const view of actions_, which is why
// the one field filled in here, the submenu of recent workspaces, is written through actions_
// itself.
void MainWindow::CreateMenus() {
  const WindowActions& a = actions_;
  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({a.openWorkspace, a.saveWorkspace, a.saveWorkspaceAs});
  // Stored at this point to hold its place in the menu, and before UpdateRecentMenu is called at
  // the end.
  actions_.recentWorkspaces = file->addMenu("&Recent workspaces");
  file->addSeparator();
  file->addActions({a.exportSquare, a.saveVisiblePicture, a.saveWholePicture, a.savePdf, a.saveWheel});
  file->addSeparator();
  file->addActions({a.fitToPage, a.print, a.printWheel});
  file->addSeparator();
  file->addAction(a.quit);
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addActions({a.copy, a.copySquare});
  edit->addSeparator();
  edit->addActions({a.find, a.findNext, a.findPrevious, a.clearSelection});
  QMenu* view = menuBar()->addMenu("&View");
  view->addActions({a.biggerCells, a.smallerCells, a.defaultCells, a.fitCells});
  view->addSeparator();
  view->addAction(a.wheel);
  QMenu* theme = view->addMenu("&Theme");
  for (QAction* action : a.themes) theme->addAction(action);
  QMenu* tools = menuBar()->addMenu("&Tools");
  QMenu* overlays = tools->addMenu("&Overlay of the current cell");
  overlays->addActions({a.sameAngle, a.set90, a.set120, a.set180, a.clearOverlay});
  tools->addActions({a.priceMap, a.prices});
  tools->addSeparator();
  tools->addAction(a.tradingDays);
  tools->addSeparator();
  tools->addActions({a.levels, a.squaring, a.inspectCell});
  QMenu* help = menuBar()->addMenu("&Help");
  help->addActions({a.conventions, a.about});
  // These two menus hold the commands that UpdateCommandStates changes, so their texts are brought
  // up to date just before the menu appears. The context menu is built anew each time and makes
  // the call itself.
  for (QMenu* menu : {file, edit}) connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
  // The shortcuts of the commands a square can outgrow follow its size.
  connect(grid_, &StringGrid::CountsChanged, this, &MainWindow::UpdateCommandStates);
  UpdateRecentMenu();
  const QString themeKey = QSettings(kSettingsOrganisation, kSettingsApplication).value(kThemeKey).toString();
  // A missing or unknown key falls back to System. This sets just the check mark: setChecked does
  // not emit triggered, so SetTheme does not run and nothing is saved again.
  a.themes[static_cast<std::size_t>(ThemeFromKey(themeKey).value_or(Theme::System))]->setChecked(true);
}

// Gives three commands their text and enabled state together, so that a disabled one says why in
// the menu. It reads the grid afresh and keeps no state, so it can be called as often as needed.
void MainWindow::UpdateCommandStates() {
  // The first factor is widened before the product is taken: 50,000 columns by 50,000 rows are
  // 2,500,000,000 cells, more than 32 bits with a sign can hold.
  const std::int64_t cells = std::int64_t{grid_->ColCount()} * grid_->RowCount();
  // The limit itself is still allowed: the text and the enabled state test the same bound from
  // opposite sides and must change together.
  actions_.copySquare->setText(cells > kMostCellsToCopy ? "Copy s&quare (too large for the clipboard)" : "Copy s&quare");
  actions_.copySquare->setEnabled(cells <= kMostCellsToCopy);
  const bool fits = WholePictureFits(*grid_);
  actions_.saveWholePicture->setText(fits ? QString("Save &picture of the square...")
                                          : QString("Save &picture of the square (over %1 pixels a side)").arg(kLargestPictureSide));
  actions_.saveWholePicture->setEnabled(fits);
  actions_.print->setText(PreviewFits() ? QString("Pr&int...")
                                        : QString("Pr&int (over %1 cells: save a PDF and print that)").arg(kMostCellsToPrint));
  // Disabling the action also turns off its shortcut, so the Print key cannot get past the limit
  // while no menu is open.
  actions_.print->setEnabled(PreviewFits());
}

// Keeps the clicked cell in menuCell_ for exactly as long as the menu is open. The menu lives on
// the stack and merely borrows the window's actions, so they survive its end.
void MainWindow::ContextMenuRequested(GridCell cell, QPoint globalPos) {
  const WindowActions& a = actions_;
  menuCell_ = cell;
  UpdateCommandStates();
  QMenu menu(this);
  menu.addActions({a.sameAngle, a.set90, a.set120, a.set180, a.clearOverlay});
  menu.addSeparator();
  menu.addAction(a.levels);
  menu.addSeparator();
  menu.addActions({a.copy, a.copySquare});
  menu.addSeparator();
  menu.addActions({a.exportSquare, a.saveVisiblePicture, a.saveWholePicture, a.savePdf, a.print});
  // exec runs its own event loop and returns after the chosen action's handler has run, so
  // menuCell_ is still set while that handler works. Resetting it earlier would lose the cell.
  menu.exec(globalPos);
  menuCell_.reset();
}

// The one way the overlay commands change the frames: the new numbers replace the old ones rather
// than join them. The repaint is asked of the viewport, since that is the widget a scroll area
// draws its contents on.
void MainWindow::SetOverlay(std::vector<std::uint64_t> numbers) {
  overlay_.Clear();
  overlay_.Set(numbers);
  grid_->viewport()->update();
  Changed();
}

// Starts from the size in the field, not from the grid. The floor of 1 keeps a step down from
// reaching zero or less: when the size is no more than kCellStep, one step down gives 1.
void MainWindow::ChangeCellSize(int steps) {
  const std::int64_t size = velmora::TextToInteger(Text(velmora::Field::CellSize));
  UseCellSize(velmora::IntegerToText(std::max<std::int64_t>(1, size + std::int64_t{steps} * kCellStep)));
}

void MainWindow::DefaultCellSize() { UseCellSize(velmora::DefaultText(velmora::Field::CellSize)); }

// The size commands all end here, so the field and the grid get the same number. Callers pass the
// result of IntegerToText directly, so the view must not be kept after the call.
void MainWindow::UseCellSize(std::string_view pixels) {
  SetText(velmora::Field::CellSize, pixels);
  SetCellSize(velmora::TextToInteger(pixels));
}

// Estimates the width from the longest text's length and the widest character instead of measuring
// each text, which keeps it quick on a large square.
void MainWindow::FitCellsToText() {
  const velmora::CellMatrix& cells = grid_->Cells();
  // Starting at 1 leaves room for one character when every cell is empty.
  std::size_t longest = 1;
  if (velmora::HoldsSpiral(cells)) {
    // In a plain spiral the last number is the longest, so its digits answer for all cells without
    // a walk over them: 9 by 9 ends at 81, giving 2, and 1000 by 1000 ends at 1000000, giving 7.
    longest = velmora::IntegerToText(std::int64_t{cells.ColCount()} * cells.RowCount()).size();
  } else {
    for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
      for (std::int32_t row = 0; row < cells.RowCount(); ++row) longest = std::max(longest, cells.CellText(col, row).size());
    }
  }
  // As wide as that many of the widest character a cell holds, with the 2 pixels the grid
  // leaves before a text and as many after it; never shorter than a line of text.
  const QFontMetrics metrics(grid_->font());
  int widest = 0;
  // In a proportional font these characters differ in width, so the widest of them is taken for
  // every place.
  for (QChar c : QString("0123456789-+.,E")) widest = std::max(widest, metrics.horizontalAdvance(c));
  // With 3 characters of 8 pixels and a line height of 15 this is max(24, 15) + 4 = 28; with 1
  // character the height wins and it is 19.
  const std::int64_t pixels = std::max<std::int64_t>(static_cast<std::int64_t>(longest) * widest, metrics.height()) + 4;
  UseCellSize(velmora::IntegerToText(pixels));
}

// Also sets the check mark, so the menu is right when the theme is set by other means than a click
// there. That does not call back into this method, as setChecked does not emit triggered. The
// choice is saved last, once it has been applied.
void MainWindow::SetTheme(Theme theme) {
  ApplyTheme(theme);
  actions_.themes[static_cast<std::size_t>(theme)]->setChecked(true);
  QSettings(kSettingsOrganisation, kSettingsApplication).setValue(kThemeKey, ThemeKey(theme));
}

// QMessageBox recognises the tags and shows the text as rich text. The box is modal, so the call
// returns when it is closed.
void MainWindow::ShowConventions() { QMessageBox::information(this, "Velmora conventions", kConventions); }

void MainWindow::ShowAbout() {
  QMessageBox::about(this, "About Velmora",
                     QString("<p><b>Velmora %1</b></p><p>The Gann Square of Nine: numbers, prices, dates and "
                             "bond quotes on a square spiral.</p>")
                         .arg(VELMORA_VERSION));
}
