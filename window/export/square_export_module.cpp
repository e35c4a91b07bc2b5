// Taking the square elsewhere: the clipboard (Ctrl+C, "Copy square"), files (the square as
// TSV or CSV, pictures and PDF), the printer (Ctrl+P), and the file dialogs that ask
// where, each starting in the folder its kind of file last went to.

#include "export/square_export_module.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <string>

#include "document/square_document.h"
#include "engine/error.h"
#include "files/a4_pdf.h"
#include "files/atomic_file.h"
#include "files/png_file.h"
#include "grid/string_grid.h"
#include "support/handler_guard.h"
#include "support/save_file_dialog.h"
#include "support/settings.h"

namespace {

// Both corners belong to the block, so a single cell has equal first and last. The range's first
// cell has to be the top left one.
velmora::CellBlock BlockOf(std::pair<GridCell, GridCell> range) {
  return {range.first.col, range.first.row, range.second.col, range.second.row};
}

// The clipboard holds a block up to kMostCellsToCopy cells; a larger one is refused.
void CheckCopyable(const velmora::CellBlock& block) {
  // Both ends count, hence the + 1: columns 2 to 4 and rows 1 to 5 are 3 * 5 = 15 cells. The sums
  // are made in 64 bits, as a large product would overflow 32.
  const std::int64_t cells = (std::int64_t{block.lastCol} - block.firstCol + 1) * (std::int64_t{block.lastRow} - block.firstRow + 1);
  if (cells > SquareExportModule::kMostCellsToCopy) {
    throw velmora::Error("The selection holds " + std::to_string(cells) + " cells, more than the clipboard takes (" +
                         std::to_string(SquareExportModule::kMostCellsToCopy) + "): save the square instead");
  }
}

const QString kPngFiles = "PNG image (*.png)";

}  // namespace

// The rows capture this, so the module has to outlive them. Where a square can be too large for a
// command, its row asks the same limit as the method behind it, so that the menu's words and the
// method's refusal agree.
std::vector<CommandRow> SquareExportModule::Commands() {
  using C = Command;
  using M = SquareExportModule;
  // Wraps a method so that calling the command runs it through context_.RunAction. The inner
  // lambda takes this and handler by value, since busy itself is gone by then.
  const auto busy = [this](void (M::*handler)()) { return [this, handler] { context_.RunAction([&] { (this->*handler)(); }); }; };
  return {
      {C::ExportSquare, "&File", true, "&Export square as TSV/CSV...", "Write every cell as tab- or comma-separated text",
       {QKeySequence(Qt::CTRL | Qt::Key_E)}, 41, {}, {}, {}, busy(&M::ExportSquareAs)},
      {C::SaveVisiblePicture, "&File", false, "Save picture of the &visible part...",
       "Write the visible cells as a PNG picture", {}, 42, {}, {}, {}, busy(&M::SaveVisiblePictureAs)},
      {C::SaveWholePicture, "&File", false, "Save &picture of the square...", "Write the whole square as a PNG picture",
       {}, 43, [this] { return WholePictureFits(context_.Grid()); },
       [this] {
         return WholePictureFits(context_.Grid()) ? QString("Save &picture of the square...")
                                           : QString("Save &picture of the square (over %1 pixels a side)").arg(kLargestPictureSide);
       },
       {}, busy(&M::SaveWholePictureAs)},
      {C::SavePdf, "&File", false, "Save square as P&DF...", "Lay the whole square over A4 pages of a PDF", {}, 44, {},
       {}, {}, busy(&M::SaveSquarePdfAs)},
      {C::FitToPage, "&File", true, "&Fit square to one page",
       "Scale the square to one page of the PDF or printout while its text stays readable (4 points); a larger "
       "square is laid over many pages",
       {}, 0, {}, {}, [] { return Settings::FitsToPage(); },
       [this] {
         // Nothing is laid out here: PagesFit reads the setting at the next PDF or print. Qt flips
         // a checkable action before it reports the click, so isChecked is already the new state.
         Settings::SetFitsToPage(context_.Action(C::FitToPage)->isChecked());
       }},
      {C::Print, "&File", false, "Pr&int...", "Preview and print the square's pages", {QKeySequence::Print}, 45,
       [this] { return PreviewFits(); },
       [this] {
         return PreviewFits() ? QString("Pr&int...")
                                : QString("Pr&int (over %1 cells: save a PDF and print that)").arg(kMostCellsToPrint);
       },
       {},
       busy(&M::PrintSquare)},
      {C::Copy, "&Edit", true, "&Copy", "Copy the selected cells as tab-separated rows",
       QKeySequence::keyBindings(QKeySequence::Copy), 31, {}, {}, {}, busy(&M::CopySelection)},
      {C::CopySquare, "&Edit", false, "Copy s&quare", "Copy every cell as tab-separated rows", {}, 32,
       [this] { return CopyFits(); },
       [this] { return QString(CopyFits() ? "Copy s&quare" : "Copy s&quare (too large for the clipboard)"); }, {},
       busy(&M::CopySquare)},
  };
}

bool SquareExportModule::CopyFits() const {
  // Widened before the product: 50,000 columns by 50,000 rows would be 2,500,000,000 cells, more
  // than a 32-bit int holds.
  return std::int64_t{context_.Grid().ColCount()} * context_.Grid().RowCount() <= kMostCellsToCopy;
}

// The limit is checked before any memory is set aside, and here rather than in the callers, so it
// holds for the selection and the whole square alike.
QByteArray SquareExportModule::BlockText(const velmora::CellBlock& block) const {
  CheckCopyable(block);
  const velmora::CellMatrix& cells = context_.Grid().Cells();
  if (block.firstCol == block.lastCol && block.firstRow == block.lastRow) {
    const std::string_view text = cells.CellText(block.firstCol, block.firstRow);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  }
  // Sized once and filled in place: a 5001 square's 250 MB is neither copied as it grows
  // nor held twice.
  QByteArray text(static_cast<qsizetype>(velmora::TsvSize(cells, block)), Qt::Uninitialized);
  // TsvSize has to be exactly what the AppendTsvRow calls write: the buffer starts uninitialised,
  // so a size too large would leave rubbish at the end, and with one too small the rows would run
  // past it.
  velmora::InPlaceText out{text.data()};
  for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row) velmora::AppendTsvRow(cells, block, row, out);
  return text;
}

void SquareExportModule::PutOnClipboard(const QByteArray& text) {
  // As UTF-8 bytes, shared with the clipboard rather than widened to a UTF-16 copy; a
  // program that pastes is given the text it asks for.
  auto* data = new QMimeData;
  data->setData("text/plain", text);
  QGuiApplication::clipboard()->setMimeData(data);
}

void SquareExportModule::CopySelection() { PutOnClipboard(BlockText(BlockOf(context_.Grid().SelectedRange()))); }

void SquareExportModule::CopySquare() { PutOnClipboard(BlockText(velmora::WholeMatrix(context_.Grid().Cells()))); }

void SquareExportModule::ExportSquare(const QString& path) const {
  // The ending alone chooses the format, in capitals or not: square.CSV is written as CSV, and any
  // other name, with .txt or no ending at all, as TSV.
  const bool csv = path.endsWith(".csv", Qt::CaseInsensitive);
  const velmora::CellMatrix& cells = context_.Grid().Cells();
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
      // QIODevice::write gives the bytes it took, or -1 on an error; anything but the whole row
      // ends the export as failed.
      if (file.write(row.data(), static_cast<qint64>(row.size())) != static_cast<qint64>(row.size())) return false;
    }
    return true;
  });
}

void SquareExportModule::ExportSquareAs() {
  const QString path = AskForFile(&context_.Window(), "Export square as", "export",
                                  {{"Tab-separated values (*.tsv)", ".tsv"}, {"Comma-separated values (*.csv)", ".csv"}});
  if (!path.isEmpty()) ExportSquare(path);
}

void SquareExportModule::SaveVisiblePicture(const QString& path) const {
  const QImage picture = VisibleCellsPicture(context_.Grid());
  SavePngAtomically(path, picture);
}

void SquareExportModule::SaveWholePicture(const QString& path) const {
  // Refused before the picture is built, so that too large a square costs no memory for its
  // pixels.
  if (!WholePictureFits(context_.Grid())) {
    throw velmora::Error("The square is larger than " + std::to_string(kLargestPictureSide) +
                         " pixels on a side: save its visible part or a PDF instead");
  }
  const QImage picture = WholeSquarePicture(context_.Grid());
  SavePngAtomically(path, picture);
}

// False means that progress stopped the pages, and nothing else: Stopped is the one exception
// caught, so others pass on to the caller.
bool SquareExportModule::SaveSquarePdf(const QString& path, const PageProgress& progress) const {
  // Out of the writer when progress stops the pages: the file is left as it was.
  struct Stopped {};
  try {
    WriteFileAtomically(path, [&](QIODevice& file) {
      // Local to this function, so that the writer is gone before WriteFileAtomically finishes
      // with the file beneath it.
      QPdfWriter pdf(&file);
      SetUpA4Pdf(pdf, context_.Document().Title());
      // Returning false would report a failed write, as in ExportSquare; the exception lets a stop
      // be told from a failure.
      if (!PaintSquarePages(context_.Grid(), pdf, context_.Document().Title(), PagesFit(), progress)) throw Stopped{};
      return true;
    });
  } catch (const Stopped&) {
    return false;
  }
  return true;
}

PageFit SquareExportModule::PagesFit() const {
  return Settings::FitsToPage() ? PageFit::OnePage : PageFit::Tile;
}

bool SquareExportModule::PreviewFits() const {
  return std::int64_t{context_.Grid().ColCount()} * context_.Grid().RowCount() <= kMostCellsToPrint;
}

void SquareExportModule::PrintSquare() {
  if (!PreviewFits()) {
    throw velmora::Error("The square holds " + std::to_string(std::int64_t{context_.Grid().ColCount()} * context_.Grid().RowCount()) +
                         " cells, more than the print preview takes (" + std::to_string(kMostCellsToPrint) +
                         "): save it as a PDF and print that");
  }
  // Declared before the preview, which keeps a pointer to it, and so destroyed after it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(context_.Document().Title());
  QPrintPreviewDialog preview(&printer, &context_.Window());
  // The preview asks for its pages again when the paper or its layout changes, so the painting may
  // run many times and reads the setting afresh at each. An exception must not pass out through a
  // Qt signal, hence RunHandler.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { RunHandler([&] { PaintSquarePages(context_.Grid(), *target, context_.Document().Title(), PagesFit()); }); });
  preview.exec();
  // The preview's pages are freed in many small blocks; hand them back to the system
  // rather than keep them in the heap for the rest of the run.
  malloc_trim(0);
}

void SquareExportModule::SaveVisiblePictureAs() {
  const QString path = AskForFile(&context_.Window(), "Save picture of the visible part", "picture", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveVisiblePicture(path);
}

void SquareExportModule::SaveWholePictureAs() {
  const QString path = AskForFile(&context_.Window(), "Save picture of the square", "picture", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveWholePicture(path);
}

void SquareExportModule::SaveSquarePdfAs() {
  const QString path = AskForFile(&context_.Window(), "Save square as PDF", "pdf", {{"PDF document (*.pdf)", ".pdf"}});
  if (path.isEmpty()) return;
  // A large square takes minutes (a 1001 square 1,564 pages, about 15 s): its pages are
  // counted in a box that keeps the window painting and can stop them.
  QProgressDialog progress("Writing the PDF...", "Stop", 0, 1, &context_.Window());
  progress.setWindowTitle("Save square as PDF");
  // Keeps the user from changing the square in the main window while its pages are painted. It is
  // also what makes QProgressDialog handle events inside setValue, which the Stop button depends
  // on.
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  SaveSquarePdf(path, [&](std::int64_t done, std::int64_t total) {
    // The maximum has to be set before the value: the box starts with a maximum of 1 and resets
    // itself on reaching it, so it would count as finished after one page. Totals past INT_MAX are
    // held to it.
    progress.setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
    // The page being written is the one after those done: with 0 of 12 done, the box reads page 1
    // of 12.
    progress.setLabelText(QString("Writing page %1 of %2 of the PDF...").arg(done + 1).arg(total));
    progress.setValue(static_cast<int>(std::min<std::int64_t>(done, INT_MAX)));  // lets events through
    // Asked after setValue, where a click on Stop is taken in. False makes PaintSquarePages give
    // up, which SaveSquarePdf turns into Stopped.
    return !progress.wasCanceled();
  });
}
