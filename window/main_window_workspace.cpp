// The main window's workspaces: the record of what changed the cells, saving and
// opening workspace files, the recent list, and the question before unsaved changes go.

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <tuple>

#include "atomic_file.h"
#include "auto_size_label.h"
#include "busy_cursor.h"
#include "error.h"
#include "handler_guard.h"
#include "numeric_text.h"
#include "main_window.h"
#include "settings.h"

namespace {

// Each action that fills the grid is logged in steps_ with the strip inputs it started from. A
// saved workspace holds that log rather than cell texts, and opening one runs the steps again,
// then puts the saved strip, marks, overlay and selection on top. Saving and opening both end by
// setting the path and title, clearing the modified flag and updating the recent list. Opening and
// closing from the user interface first ask MaySetWorkspaceAside.
constexpr qsizetype kMostRecentWorkspaces = 8;
const QString kWorkspaceFiles = "Velmora workspace (*.velmora)";

// The two-argument arg() fills both places in one pass, so a "%2" inside the path is left as it
// is.
QString CannotOpen(const QString& path, const QString& why) { return QString("Cannot open \"%1\": %2").arg(path, why); }

}  // namespace

// The row's kind decides the cast, so controls_ must hold a widget of the matching class for each
// row. Other kinds add nothing to the state.
StripState MainWindow::CurrentStrip() const {
  StripState strip;
  for (const ControlRow& control : kControlTable) {
    QWidget* widget = controls_[static_cast<std::size_t>(control.role)];
    if (control.kind == ControlKind::Edit) strip.texts[control.key] = static_cast<QLineEdit*>(widget)->text();
    if (control.kind == ControlKind::CheckBox) strip.checked[control.key] = static_cast<QCheckBox*>(widget)->isChecked();
  }
  return strip;
}

// A key missing from the state empties its field or unticks its box, because value() falls back to
// a default.
void MainWindow::ApplyStrip(const StripState& strip) {
  for (const ControlRow& control : kControlTable) {
    QWidget* widget = controls_[static_cast<std::size_t>(control.role)];
    if (control.kind == ControlKind::Edit) static_cast<QLineEdit*>(widget)->setText(strip.texts.value(control.key));
    if (control.kind == ControlKind::CheckBox) static_cast<QCheckBox*>(widget)->setChecked(strip.checked.value(control.key));
  }
}

// The inputs are copied before the action runs, so the step holds what it started from even if the
// action edits a field.
void MainWindow::Recorded(GridAction action) {
  GridStep step{action, CurrentStrip(), 1, std::nullopt, std::nullopt};
  if (action == GridAction::Prices) step.map = priceMap_;
  if (action == GridAction::Dates) step.tradingDays = tradingDays_;
  const std::uint64_t revision = grid_->ContentRevision();
  const auto record = [&] {
    // Only Bonds builds on earlier steps; any other action starts the log afresh. Start, Bonds,
    // Bonds with equal inputs leaves two steps, the second with repeat 2; a following Dates leaves
    // only itself.
    if (action != GridAction::Bonds) steps_.clear();
    if (!steps_.empty() && steps_.back().action == action && steps_.back().inputs == step.inputs) {
      ++steps_.back().repeat;
    } else {
      steps_.push_back(step);
    }
  };
  recording_ = true;
  try {
    RunGridAction(action);
  } catch (...) {
    recording_ = false;
    // An action that failed after changing cells is still logged, since the grid now shows its
    // partial result and a replay must reproduce it. If the revision is unchanged, the old log
    // still describes the cells.
    if (grid_->ContentRevision() != revision) record();
    throw;
  }
  recording_ = false;
  record();
}

void MainWindow::RunGridAction(GridAction action) {
  switch (action) {
    case GridAction::Start: velmora::RunStart(*this); break;
    case GridAction::Centre: velmora::RunCenter(*this); break;
    case GridAction::Dates:
      if (tradingDays_) {
        velmora::RunTradingDates(*this, TradingCalendarOf(*tradingDays_));
      } else {
        velmora::RunDates(*this);
      }
      break;
    case GridAction::Bonds: velmora::RunBonds(*this); break;
    case GridAction::Prices: {
      // The map is checked before RunPrices is called, so without one the relabelling does not
      // begin.
      const std::optional<velmora::PriceMap> map = CurrentPriceMap();
      if (!map) throw velmora::Error("There is no price map to relabel with: set one with Tools > Price map");
      velmora::RunPrices(*this, *map);
      break;
    }
  }
}

// Calls RunGridAction directly, not Recorded, so the log is not rewritten while it is being read.
// steps_ is replaced only once all steps have run; an exception other than velmora::Error leaves
// the old log.
void MainWindow::Replay(const std::vector<GridStep>& steps) {
  recording_ = true;
  for (const GridStep& step : steps) {
    ApplyStrip(step.inputs);
    if (step.map) priceMap_ = step.map;
    // Assigned even when empty: a Dates step recorded without trading days must take the plain
    // branch, not use days left from an earlier step.
    if (step.action == GridAction::Dates) tradingDays_ = step.tradingDays;
    for (int press = 0; press < step.repeat; ++press) {
      // An action that failed when it was recorded fails again at the same cell, leaving
      // the cells as they were; it was reported then.
      try {
        RunGridAction(step.action);
      } catch (const velmora::Error&) {
      } catch (...) {
        recording_ = false;
        throw;
      }
    }
  }
  recording_ = false;
  steps_ = steps;
}

Workspace MainWindow::CurrentWorkspace() const {
  Workspace workspace;
  workspace.strip = CurrentStrip();
  workspace.dayCount = dayCountLabel_->text();
  workspace.cellPixels = grid_->DefaultColWidth();
  workspace.steps = steps_;
  workspace.marks = marks_;
  workspace.overlay.assign(overlay_.numbers.begin(), overlay_.numbers.end());
  // Sorting makes the saved order independent of the order in which the overlay's container is
  // walked.
  std::ranges::sort(workspace.overlay);
  workspace.chosenLevel = overlay_.chosenLevel;
  workspace.priceMap = priceMap_;
  workspace.tradingDays = tradingDays_;
  workspace.wheel = CurrentWheelChoices();
  std::tie(workspace.anchor, workspace.extent) = grid_->SelectionEnds();
  workspace.current = grid_->CurrentCell();
  workspace.firstVisible = grid_->FirstVisibleCell();
  return workspace;
}

void MainWindow::SaveWorkspace(const QString& path) {
  const QByteArray json = WorkspaceToJson(CurrentWorkspace());
  // write() may take fewer bytes than asked or return -1, so only a full count is success. The
  // path, title and flag below stay as they were if this throws.
  WriteFileAtomically(path, [&](QIODevice& file) { return file.write(json) == json.size(); });
  workspacePath_ = path;
  // Qt shows "[*]" as an asterisk while the window is modified and hides it otherwise.
  setWindowTitle(QString("%1 - %2[*]").arg(kTitle, QFileInfo(path).fileName()));
  setWindowModified(false);
  RememberRecent(path);
}

// Reading, parsing and the price map checks all come before the first change, so a file rejected
// there leaves the current workspace in place.
void MainWindow::OpenWorkspace(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw velmora::Error(CannotOpen(path, file.errorString()).toStdString());
  Workspace workspace;
  try {
    workspace = WorkspaceFromJson(file.readAll());
  } catch (const velmora::Error& error) {
    throw velmora::Error(CannotOpen(path, error.what()).toStdString());
  }
  // Every price map of the file must be one, before anything changes.
  std::vector<std::optional<PriceMapTexts>> maps = {workspace.priceMap};
  for (const GridStep& step : workspace.steps) maps.push_back(step.map);
  for (const std::optional<PriceMapTexts>& map : maps) {
    try {
      if (map) PriceMapOf(*map, DecimalSeparator());
    } catch (const velmora::Error& error) {
      throw velmora::Error(CannotOpen(path, QString("its price map cannot be read: ") + error.what()).toStdString());
    }
  }
  const QString squareSize = workspace.steps.front().inputs.texts.value(RowOf(Control::SquareSizeEdit).key);
  // The square's side gives the cell count for the busy cursor: 19 gives 361, and text that is not
  // an integer gives 0.
  const std::int64_t size = velmora::ParseInteger(squareSize.toStdString()).value_or(0);
  const BusyCursor busy(size * size);
  overlay_.Clear();
  Replay(workspace.steps);
  // Replay leaves the fields as the last step had them; this restores edits made after it. The
  // price map and trading days are set again below for the same reason.
  ApplyStrip(workspace.strip);
  dayCountLabel_->SetCaption(workspace.dayCount);
  SetCellSize(workspace.cellPixels);
  marks_ = workspace.marks;
  overlay_.Set(workspace.overlay);
  overlay_.chosenLevel = workspace.chosenLevel;
  SetPriceMap(workspace.priceMap);
  SetTradingDays(workspace.tradingDays);
  ApplyWheelChoices(workspace.wheel);
  grid_->Select(workspace.anchor, workspace.extent, workspace.current);
  // Scrolling follows the selection so that the saved view has the last word.
  grid_->ScrollTo(workspace.firstVisible);
  workspacePath_ = path;
  setWindowTitle(QString("%1 - %2[*]").arg(kTitle, QFileInfo(path).fileName()));
  setWindowModified(false);
  RememberRecent(path);
}

bool MainWindow::SaveWorkspaceOrAsk() {
  if (workspacePath_.isEmpty()) return SaveWorkspaceAs();
  return RunHandler([this] { SaveWorkspace(workspacePath_); });
}

// True means the workspace was saved; a cancelled dialog counts as not saved, which stops a
// pending open or close.
bool MainWindow::SaveWorkspaceAs() {
  const QString path = AskForFile("Save workspace as", "workspace", {{kWorkspaceFiles, kWorkspaceSuffix}});
  if (path.isEmpty()) return false;
  return RunHandler([this, path] { SaveWorkspace(path); });
}

void MainWindow::OpenWorkspaceAsk() {
  if (!MaySetWorkspaceAside()) return;
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  const QString folder = settings.value(FolderKey("workspace"), QDir::homePath()).toString();
  const QString path = QFileDialog::getOpenFileName(this, "Open workspace", folder, kWorkspaceFiles);
  if (path.isEmpty()) return;
  // The folder is remembered as soon as a file is chosen, even if opening it then fails.
  settings.setValue(FolderKey("workspace"), QFileInfo(path).absolutePath());
  RunHandler([this, path] { OpenWorkspace(path); });
}

// True lets the caller replace or close the workspace. Choosing Save gives true only if the save
// goes through, so a cancelled file dialog keeps the changes.
bool MainWindow::MaySetWorkspaceAside() {
  if (!isWindowModified()) return true;
  const QString name = workspacePath_.isEmpty() ? QString("The square") : QFileInfo(workspacePath_).fileName();
  const QMessageBox::StandardButton answer = QMessageBox::question(
      this, "Velmora", QString("%1 has changes that are not saved. Save them?").arg(name),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return SaveWorkspaceOrAsk();
  return answer == QMessageBox::Discard;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!MaySetWorkspaceAside()) {
    event->ignore();
    return;
  }
  QSettings(kSettingsOrganisation, kSettingsApplication).setValue(kGeometryKey, saveGeometry());
  QMainWindow::closeEvent(event);
}

void MainWindow::RememberRecent(const QString& path) {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  QStringList recent = settings.value(kRecentKey).toStringList();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // Removing before prepending moves a known path to the front: with A, B, C, reopening C gives C,
  // A, B. Absolute paths keep one file from being listed under two relative spellings.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  settings.setValue(kRecentKey, recent.mid(0, kMostRecentWorkspaces));
  UpdateRecentMenu();
}

void MainWindow::UpdateRecentMenu() {
  QMenu* menu = actions_.recentWorkspaces;
  menu->clear();
  const QStringList recent = QSettings(kSettingsOrganisation, kSettingsApplication).value(kRecentKey).toStringList();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* open = menu->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    open->setStatusTip(path);
    // The path is captured by value because the local string is gone when the entry is clicked.
    connect(open, &QAction::triggered, this, [this, path] {
      if (MaySetWorkspaceAside()) RunHandler([this, path] { OpenWorkspace(path); });
    });
  }
  menu->setEnabled(!recent.isEmpty());
}
