#include "support/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

#include "support/settings.h"

namespace {

// Qt's own save dialog, taking the name field as the one path it names. The field is read
// when the user accepts, before the dialog parses it (and before selecting the file in
// its list rewrites it); a typed folder is opened, as the dialog does.
class SaveDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  const QString& ChosenPath() const { return chosen_; }

  void accept() override {
    // Qt's dialog keeps its name field under this object name.
    auto* field = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = field ? field->text().trimmed() : QString();
    if (typed.isEmpty()) return;
    const QString path = QDir(directory()).absoluteFilePath(typed);
    if (QFileInfo(path).isDir()) {
      setDirectory(path);
      field->clear();
      return;
    }
    chosen_ = path;
    QDialog::accept();
  }

 private:
  QString chosen_;
};

}  // namespace

QString AskForSaveFile(QWidget* parent, const QString& caption, const QString& folder, const QList<FileKind>& kinds) {
  QStringList filters;
  for (const FileKind& kind : kinds) filters << kind.filter;
  SaveDialog dialog(parent, caption, folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);   // its name field is read as typed
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, of the final path
  dialog.setNameFilters(filters);
  while (dialog.exec() == QDialog::Accepted) {
    QString path = dialog.ChosenPath();
    const bool hasKnownSuffix = std::ranges::any_of(
        kinds, [&](const FileKind& kind) { return path.endsWith(kind.suffix, Qt::CaseInsensitive); });
    if (!hasKnownSuffix) path += kinds[std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0)].suffix;
    const QString question = QString("\"%1\" already exists. Replace it?").arg(QDir::toNativeSeparators(path));
    if (QFileInfo::exists(path) &&
        QMessageBox::question(parent, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
            QMessageBox::Yes) {
      continue;
    }
    return path;
  }
  return {};
}

QString AskForFile(QWidget* parent, const QString& caption, const QString& folderKind, const QList<FileKind>& kinds) {
  const QString path = AskForSaveFile(parent, caption, Settings::Folder(folderKind), kinds);
  if (!path.isEmpty()) Settings::SetFolder(folderKind, QFileInfo(path).absolutePath());
  return path;
}
