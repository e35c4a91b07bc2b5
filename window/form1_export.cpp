// The main window's ways out: the clipboard (Ctrl+C, "Copy square"), files ("Save square
// as...", Ctrl+S) and its keyboard shortcuts (Ctrl+F to the find field).

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <QShortcut>
#include <string>

#include "cell_export.h"
#include "error.h"
#include "form1.h"

namespace {

velmora::CellBlock BlockOf(std::pair<GridCell, GridCell> range) {
  return {range.first.col, range.first.row, range.second.col, range.second.row};
}

}  // namespace

QString TForm1::SelectionText() const {
  const velmora::CellBlock block = BlockOf(StringGrid1->SelectedRange());
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  if (block.firstCol == block.lastCol && block.firstRow == block.lastRow) {
    return QString::fromStdString(std::string(cells.CellText(block.firstCol, block.firstRow)));
  }
  return QString::fromStdString(velmora::BlockAsTsv(cells, block));
}

void TForm1::CopySelection() { QGuiApplication::clipboard()->setText(SelectionText()); }

void TForm1::CopySquare() {
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  QGuiApplication::clipboard()->setText(QString::fromStdString(velmora::BlockAsTsv(cells, velmora::WholeMatrix(cells))));
}

void TForm1::SaveSquare(const QString& path) const {
  const bool csv = path.endsWith(".csv", Qt::CaseInsensitive);
  // QSaveFile writes beside the target and renames over it on commit: the old file stays
  // whole until the new one is complete.
  QSaveFile file(path);
  const auto fail = [&] {
    throw velmora::Error("Cannot save \"" + path.toStdString() + "\": " + file.errorString().toStdString());
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  const velmora::CellBlock whole = velmora::WholeMatrix(cells);
  std::string row;
  for (std::int32_t r = 0; r <= whole.lastRow; ++r) {  // a row at a time: no copy of the square
    row.clear();
    if (csv) {
      velmora::AppendCsvRow(cells, whole, r, row);
    } else {
      velmora::AppendTsvRow(cells, whole, r, row);
    }
    if (file.write(row.data(), static_cast<qint64>(row.size())) != static_cast<qint64>(row.size())) fail();
  }
  if (!file.commit()) fail();
}

void TForm1::SaveSquareAs() {
  const QString tsv = "Tab-separated values (*.tsv)";
  const QString csv = "Comma-separated values (*.csv)";
  QString filter = tsv;
  QString path = QFileDialog::getSaveFileName(this, "Save square as", QString(), tsv + ";;" + csv, &filter);
  if (path.isEmpty()) return;
  const QString suffix = filter == csv ? ".csv" : ".tsv";
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  SaveSquare(path);
}

void TForm1::ConnectShortcuts() {
  // Additions only: no key the window already answers changes meaning. Ctrl+C copies from
  // the grid only when it has the focus, so the fields keep their own copy.
  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (TForm1::*handler)()) {
    connect(new QShortcut(keys, scope, nullptr, nullptr, context), &QShortcut::activated, this,
            [this, handler] { RunAction(handler); });
  };
  shortcut(QKeySequence::Copy, StringGrid1, Qt::WidgetShortcut, &TForm1::CopySelection);
  shortcut(QKeySequence::Save, this, Qt::WindowShortcut, &TForm1::SaveSquareAs);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
  });
}
