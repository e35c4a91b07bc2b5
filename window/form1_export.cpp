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
#include <QStringList>
#include <algorithm>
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

// A kind of file to save: its filter in the file dialog and the suffix it gives a name.
struct FileKind {
  QString filter;
  QString suffix;
};

const QString kPngFiles = "PNG image (*.png)";

// Asks for a file to save; the chosen kind's suffix is added when the user left it out.
// Empty when the user cancelled.
QString AskForFile(QWidget* parent, const QString& caption, const QList<FileKind>& kinds) {
  QStringList filters;
  for (const FileKind& kind : kinds) filters << kind.filter;
  QString chosen = filters.front();
  QString path = QFileDialog::getSaveFileName(parent, caption, QString(), filters.join(";;"), &chosen);
  if (path.isEmpty()) return path;
  const QString suffix = kinds[std::max<qsizetype>(filters.indexOf(chosen), 0)].suffix;
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  return path;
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
  const QString path = AskForFile(this, "Save square as",
                                  {{"Tab-separated values (*.tsv)", ".tsv"}, {"Comma-separated values (*.csv)", ".csv"}});
  if (!path.isEmpty()) SaveSquare(path);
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

void TForm1::SaveVisiblePictureAs() {
  const QString path = AskForFile(this, "Save picture of the visible part", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveVisiblePicture(path);
}

void TForm1::SaveWholePictureAs() {
  const QString path = AskForFile(this, "Save picture of the square", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveWholePicture(path);
}

void TForm1::SaveSquarePdfAs() {
  const QString path = AskForFile(this, "Save square as PDF", {{"PDF document (*.pdf)", ".pdf"}});
  if (!path.isEmpty()) SaveSquarePdf(path);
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
