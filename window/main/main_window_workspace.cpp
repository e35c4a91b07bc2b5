// The main window's workspaces: saving and opening the document with the view's place,
// the recent list, and the question before unsaved changes go.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <algorithm>
#include <tuple>

#include "support/busy_cursor.h"
#include "support/handler_guard.h"
#include "main/main_window.h"
#include "support/settings.h"

namespace {

constexpr qsizetype kMostRecentWorkspaces = 8;
// How long a replay runs before it shows its progress.
constexpr int kProgressDelayMs = 500;
const QString kWorkspaceFiles = "Velmora workspace (*.velmora)";

}  // namespace

Workspace MainWindow::CurrentWorkspace() const {
  Workspace workspace = document_->ToWorkspace();
  std::tie(workspace.anchor, workspace.extent) = grid_->SelectionEnds();
  workspace.current = grid_->CurrentCell();
  workspace.firstVisible = grid_->FirstVisibleCell();
  workspace.views.layout = saveState();
  for (const auto& module : modules_) module->SaveView(workspace.views);
  return workspace;
}

void MainWindow::SaveWorkspace(const QString& path) {
  document_->Save(path, CurrentWorkspace());
  RememberRecent(path);
}

void MainWindow::OpenWorkspace(const QString& path) {
  const BusyCursor busy(std::int64_t{velmora::kLargestSquareSize} * velmora::kLargestSquareSize);
  // A replay that takes more than a moment shows its presses, and may be cancelled.
  QProgressDialog progress(QString("Opening %1...").arg(QFileInfo(path).fileName()), "Cancel", 0, 0, this);
  progress.setWindowTitle("Velmora");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  progress.setAutoReset(false);
  // A file refused or cancelled leaves the view's selection and scroll as they were too.
  const auto [anchor, extent] = grid_->SelectionEnds();
  const GridCell current = grid_->CurrentCell();
  const GridCell firstVisible = grid_->FirstVisibleCell();
  const auto putViewBack = [&] {
    grid_->Select(anchor, extent, current);
    grid_->ScrollTo(firstVisible);
  };
  std::optional<Workspace> workspace;
  try {
    workspace = document_->Open(path, [&progress](std::int64_t done, std::int64_t total) {
      progress.setMaximum(static_cast<int>(total));
      progress.setValue(static_cast<int>(done));
      return !progress.wasCanceled();
    });
  } catch (...) {
    putViewBack();
    throw;
  }
  if (!workspace) {
    putViewBack();
    statusBar()->showMessage(QString("Opening %1 was cancelled: nothing changed").arg(QFileInfo(path).fileName()));
    return;
  }
  progress.reset();
  grid_->Select(workspace->anchor, workspace->extent, workspace->current);
  grid_->ScrollTo(workspace->firstVisible);
  ShowViews(workspace->views);
  RememberRecent(path);
  // Everything else is open: what a part could not bring back (a file it could not read
  // again) is said once.
  QStringList notes;
  for (const WorkspacePart* part : document_->Parts())
    if (!part->OpenedNote().isEmpty()) notes << part->OpenedNote();
  if (!notes.isEmpty()) throw velmora::Error(notes.join(' ').toStdString());
}

void MainWindow::ShowViews(const ViewsShown& views) {
  // Views saved in a larger window keep their widths, which in a smaller one would leave
  // the square and the strip no room: while they are laid out (the window system takes a
  // moment to place the docks shown), the square keeps a third of the window's width,
  // which the layout honours; then the user may narrow it as before.
  QWidget* square = centralWidget();
  if (!viewsSettle_.isActive()) squareLeast_ = square->minimumWidth();
  square->setMinimumWidth(std::max(squareLeast_, width() / 3));
  viewsSettle_.start(kViewsSettle);
  // A layout of another version of the window is not taken (restoreState says so): the
  // views then keep their places. A workspace written before the views were kept has none.
  if (!views.layout.isEmpty()) restoreState(views.layout);
  for (const auto& module : modules_) module->ShowView(views);
}

void MainWindow::OpenAtStart(const QStringList& arguments) {
  QString path;
  if (!arguments.isEmpty()) {
    path = arguments.front();
  } else if (Settings::ReopensLastWorkspace() && !Settings::RecentWorkspaces().isEmpty()) {
    path = Settings::RecentWorkspaces().front();
  }
  if (!path.isEmpty()) RunHandler([&] { OpenWorkspace(path); });
}

bool MainWindow::SaveWorkspaceOrAsk() {
  if (document_->Path().isEmpty()) return SaveWorkspaceAs();
  return RunHandler([this] { SaveWorkspace(document_->Path()); });
}

bool MainWindow::SaveWorkspaceAs() {
  const QString path = AskForFile(this, "Save workspace as", "workspace", {{kWorkspaceFiles, kWorkspaceSuffix}});
  if (path.isEmpty()) return false;
  return RunHandler([this, path] { SaveWorkspace(path); });
}

void MainWindow::OpenWorkspaceAsk() {
  if (!MaySetWorkspaceAside()) return;
  const QString path = QFileDialog::getOpenFileName(this, "Open workspace", Settings::Folder("workspace"), kWorkspaceFiles);
  if (path.isEmpty()) return;
  Settings::SetFolder("workspace", QFileInfo(path).absolutePath());
  RunHandler([this, path] { OpenWorkspace(path); });
}

bool MainWindow::MaySetWorkspaceAside() {
  if (!document_->IsModified()) return true;
  const QString& path = document_->Path();
  const QString name = path.isEmpty() ? QString("The square") : QFileInfo(path).fileName();
  QMessageBox box(QMessageBox::Question, "Velmora", QString("%1 has changes that are not saved. Save them?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  // Alt and a letter answer as a click does.
  box.button(QMessageBox::Save)->setText("&Save");
  box.button(QMessageBox::Discard)->setText("&Discard");
  box.button(QMessageBox::Cancel)->setText("&Cancel");
  box.exec();
  if (box.clickedButton() == box.button(QMessageBox::Save)) return SaveWorkspaceOrAsk();
  return box.clickedButton() == box.button(QMessageBox::Discard);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!MaySetWorkspaceAside()) {
    event->ignore();
    return;
  }
  Settings::SetGeometry("window", saveGeometry());
  QMainWindow::closeEvent(event);
}

void MainWindow::RememberRecent(const QString& path) {
  QStringList recent = Settings::RecentWorkspaces();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  Settings::SetRecentWorkspaces(recent.mid(0, kMostRecentWorkspaces));
  UpdateRecentMenu();
}

void MainWindow::UpdateRecentMenu() {
  QMenu* menu = Action(Command::RecentWorkspaces)->menu();
  menu->clear();
  const QStringList recent = Settings::RecentWorkspaces();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* open = menu->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    open->setStatusTip(path);
    connect(open, &QAction::triggered, this, [this, path] {
      if (MaySetWorkspaceAside()) RunHandler([this, path] { OpenWorkspace(path); });
    });
  }
}
