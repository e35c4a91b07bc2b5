// The main window's ways out: the clipboard (Ctrl+C, "Copy square"), files ("Save square
// as...", Ctrl+S; pictures and PDF), the printer (Ctrl+P) and the keyboard shortcuts
// (Ctrl+F to the find field).

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <string>

#include "atomic_file.h"
#include "cell_export.h"
#include "error.h"
#include "form1.h"
#include "handler_guard.h"
#include "square_pictures.h"

namespace {

velmora::CellBlock BlockOf(std::pair<GridCell, GridCell> range) {
  return {range.first.col, range.first.row, range.second.col, range.second.row};
}

// The clipboard holds a block up to kMostCellsToCopy cells; a larger one is refused.
void CheckCopyable(const velmora::CellBlock& block) {
  const std::int64_t cells = (std::int64_t{block.lastCol} - block.firstCol + 1) * (std::int64_t{block.lastRow} - block.firstRow + 1);
  if (cells > TForm1::kMostCellsToCopy) {
    throw velmora::Error("The selection holds " + std::to_string(cells) + " cells, more than the clipboard takes (" +
                         std::to_string(TForm1::kMostCellsToCopy) + "): save the square instead");
  }
}

}  // namespace

QString TForm1::SelectionText() const {
  const velmora::CellBlock block = BlockOf(StringGrid1->SelectedRange());
  CheckCopyable(block);
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  if (block.firstCol == block.lastCol && block.firstRow == block.lastRow) {
    return QString::fromStdString(std::string(cells.CellText(block.firstCol, block.firstRow)));
  }
  return QString::fromStdString(velmora::BlockAsTsv(cells, block));
}

void TForm1::CopySelection() { QGuiApplication::clipboard()->setText(SelectionText()); }

void TForm1::CopySquare() {
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  CheckCopyable(velmora::WholeMatrix(cells));
  QGuiApplication::clipboard()->setText(QString::fromStdString(velmora::BlockAsTsv(cells, velmora::WholeMatrix(cells))));
}

void TForm1::SaveSquare(const QString& path) const {
  const bool csv = path.endsWith(".csv", Qt::CaseInsensitive);
  const velmora::CellMatrix& cells = StringGrid1->Cells();
  const velmora::CellBlock whole = velmora::WholeMatrix(cells);
  WriteFileAtomically(path, [&](QIODevice& file) {
    std::string row;
    for (std::int32_t r = 0; r <= whole.lastRow; ++r) {  // a row at a time: no copy of the square
      row.clear();
      if (csv) {
        velmora::AppendCsvRow(cells, whole, r, row);
      } else {
        velmora::AppendTsvRow(cells, whole, r, row);
      }
      if (file.write(row.data(), static_cast<qint64>(row.size())) != static_cast<qint64>(row.size())) return false;
    }
    return true;
  });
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

void TForm1::SaveVisiblePicture(const QString& path) const {
  const QImage picture = StringGrid1->viewport()->grab().toImage();
  WriteFileAtomically(path, [&](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void TForm1::SaveWholePicture(const QString& path) const {
  if (!WholePictureFits(*StringGrid1)) {
    throw velmora::Error("The square is larger than " + std::to_string(kLargestPictureSide) +
                         " pixels on a side: save its visible part or a PDF instead");
  }
  const QImage picture = WholeSquarePicture(*StringGrid1);
  WriteFileAtomically(path, [&](QIODevice& file) { return picture.save(&file, "PNG"); });
}

QString TForm1::PageTitle() const {
  return QString("Velmora square %1 x %2, 1st date %3")
      .arg(StringGrid1->ColCount())
      .arg(StringGrid1->RowCount())
      .arg(Edit3->text());
}

void TForm1::SaveSquarePdf(const QString& path) const {
  WriteFileAtomically(path, [&](QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setTitle(PageTitle());
    pdf.setCreator("Velmora");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    PaintSquarePages(*StringGrid1, pdf, PageTitle());
    return true;
  });
}

void TForm1::PrintSquare() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(PageTitle());
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { RunHandler([&] { PaintSquarePages(*StringGrid1, *target, PageTitle()); }); });
  preview.exec();
}

// Asks for a file name, adding the suffix when the user left it out.
QString AskForFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix) {
  QString path = QFileDialog::getSaveFileName(parent, caption, QString(), filter);
  if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  return path;
}

void TForm1::ConnectShortcuts() {
  // Additions only: no key the window already answers changes meaning. Ctrl+C copies from
  // the grid only when it has the focus, so the fields keep their own copy.
  const auto shortcut = [this](QKeySequence::StandardKey keys, QWidget* scope, Qt::ShortcutContext context,
                               void (TForm1::*handler)()) {
    auto* keysShortcut = new QShortcut(scope);
    keysShortcut->setKeys(keys);  // every binding of the platform (Ctrl+C, Ctrl+Insert, Copy)
    keysShortcut->setContext(context);
    connect(keysShortcut, &QShortcut::activated, this, [this, handler] { RunAction(handler); });
  };
  shortcut(QKeySequence::Copy, StringGrid1, Qt::WidgetShortcut, &TForm1::CopySelection);
  shortcut(QKeySequence::Save, this, Qt::WindowShortcut, &TForm1::SaveSquareAs);
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &TForm1::PrintSquare);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
  });
}
