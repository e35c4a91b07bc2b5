// The main window's ways out: the clipboard (Ctrl+C, "Copy square"), files (the square as
// TSV or CSV, pictures and PDF), the printer (Ctrl+P), and the file dialogs that ask
// where, each starting in the folder its kind of file last went to.

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStringList>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <string>

#include "files/atomic_file.h"
#include "files/png_file.h"
#include "support/busy_cursor.h"
#include "engine/cell_export.h"
#include "engine/error.h"
#include "main/main_window.h"
#include "support/handler_guard.h"
#include "support/settings.h"
#include "files/square_pictures.h"
#include "wheel/wheel_pictures.h"

namespace {

velmora::CellBlock BlockOf(std::pair<GridCell, GridCell> range) {
  return {range.first.col, range.first.row, range.second.col, range.second.row};
}

// The clipboard holds a block up to kMostCellsToCopy cells; a larger one is refused.
void CheckCopyable(const velmora::CellBlock& block) {
  const std::int64_t cells = (std::int64_t{block.lastCol} - block.firstCol + 1) * (std::int64_t{block.lastRow} - block.firstRow + 1);
  if (cells > MainWindow::kMostCellsToCopy) {
    throw velmora::Error("The selection holds " + std::to_string(cells) + " cells, more than the clipboard takes (" +
                         std::to_string(MainWindow::kMostCellsToCopy) + "): save the square instead");
  }
}

const QString kPngFiles = "PNG image (*.png)";

// Velmora's PDFs: A4 pages with 12 mm margins, titled.
void SetUpA4Pdf(QPdfWriter& pdf, const QString& title) {
  pdf.setTitle(title);
  pdf.setCreator("Velmora");
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

}  // namespace

QByteArray MainWindow::BlockText(const velmora::CellBlock& block) const {
  CheckCopyable(block);
  const velmora::CellMatrix& cells = grid_->Cells();
  if (block.firstCol == block.lastCol && block.firstRow == block.lastRow) {
    const std::string_view text = cells.CellText(block.firstCol, block.firstRow);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  }
  // Sized once and filled in place: a 5001 square's 250 MB is neither copied as it grows
  // nor held twice.
  QByteArray text(static_cast<qsizetype>(velmora::TsvSize(cells, block)), Qt::Uninitialized);
  velmora::InPlaceText out{text.data()};
  for (std::int32_t row = block.firstRow; row <= block.lastRow; ++row) velmora::AppendTsvRow(cells, block, row, out);
  return text;
}

void MainWindow::PutOnClipboard(const QByteArray& text) {
  // As UTF-8 bytes, shared with the clipboard rather than widened to a UTF-16 copy; a
  // program that pastes is given the text it asks for.
  auto* data = new QMimeData;
  data->setData("text/plain", text);
  QGuiApplication::clipboard()->setMimeData(data);
}

void MainWindow::CopySelection() { PutOnClipboard(BlockText(BlockOf(grid_->SelectedRange()))); }

void MainWindow::CopySquare() { PutOnClipboard(BlockText(velmora::WholeMatrix(grid_->Cells()))); }

QString MainWindow::AskForFile(const QString& caption, const QString& folderKind, const QList<FileKind>& kinds) {
  const QString path = AskForSaveFile(this, caption, Settings::Folder(folderKind), kinds);
  if (!path.isEmpty()) Settings::SetFolder(folderKind, QFileInfo(path).absolutePath());
  return path;
}

void MainWindow::ExportSquare(const QString& path) const {
  const bool csv = path.endsWith(".csv", Qt::CaseInsensitive);
  const velmora::CellMatrix& cells = grid_->Cells();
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

void MainWindow::ExportSquareAs() {
  const QString path = AskForFile("Export square as", "export",
                                  {{"Tab-separated values (*.tsv)", ".tsv"}, {"Comma-separated values (*.csv)", ".csv"}});
  if (!path.isEmpty()) ExportSquare(path);
}

void MainWindow::SaveVisiblePicture(const QString& path) const {
  const QImage picture = VisibleCellsPicture(*grid_);
  SavePngAtomically(path, picture);
}

void MainWindow::SaveWholePicture(const QString& path) const {
  if (!WholePictureFits(*grid_)) {
    throw velmora::Error("The square is larger than " + std::to_string(kLargestPictureSide) +
                         " pixels on a side: save its visible part or a PDF instead");
  }
  const QImage picture = WholeSquarePicture(*grid_);
  SavePngAtomically(path, picture);
}

QString MainWindow::PageTitle() const {
  // What the cells show, from the actions since the last Start and the inputs they read.
  const auto text = [](const GridStep& step, Control field) { return step.inputs.texts.value(RowOf(field).key); };
  const auto checked = [](const GridStep& step, Control box) { return step.inputs.checked.value(RowOf(box).key); };
  QString shows = "the spiral's numbers";
  std::int64_t bondsPresses = 0;
  const GridStep* bonds = nullptr;
  for (const GridStep& step : document_->Steps()) {
    switch (step.action) {
      case GridAction::Start: shows = "the spiral's numbers"; break;
      case GridAction::Centre:
        shows = QString("Center # %1, counting %2")
                    .arg(text(step, Control::CentreNumberEdit), checked(step, Control::CentreDownBox) ? "down" : "up");
        break;
      case GridAction::Dates:
        shows = QString("dates from %1, a %2 a number")
                    .arg(text(step, Control::FirstDateEdit), checked(step, Control::WeeksBox) ? "week" : "day");
        break;
      case GridAction::Prices:
        shows = QString("prices from %1, %2 a number").arg(step.map->start, step.map->increment);
        break;
      case GridAction::Bonds:
        bondsPresses += step.repeat;
        bonds = &step;
        break;
    }
  }
  if (bonds) {
    shows += QString(", then Bonds from %1 counting %2 (%3 %4)")
                 .arg(text(*bonds, Control::BondQuoteEdit), checked(*bonds, Control::BondsDownBox) ? "down" : "up")
                 .arg(bondsPresses)
                 .arg(bondsPresses == 1 ? "press" : "presses");
  }
  return QString("Velmora square %1 x %2, %3").arg(grid_->ColCount()).arg(grid_->RowCount()).arg(shows);
}

bool MainWindow::SaveSquarePdf(const QString& path, const PageProgress& progress) const {
  // Out of the writer when progress stops the pages: the file is left as it was.
  struct Stopped {};
  try {
    WriteFileAtomically(path, [&](QIODevice& file) {
      QPdfWriter pdf(&file);
      SetUpA4Pdf(pdf, PageTitle());
      if (!PaintSquarePages(*grid_, pdf, PageTitle(), PagesFit(), progress)) throw Stopped{};
      return true;
    });
  } catch (const Stopped&) {
    return false;
  }
  return true;
}

PageFit MainWindow::PagesFit() const {
  return Settings::FitsToPage() ? PageFit::OnePage : PageFit::Tile;
}

bool MainWindow::PreviewFits() const {
  return std::int64_t{grid_->ColCount()} * grid_->RowCount() <= kMostCellsToPrint;
}

void MainWindow::PrintSquare() {
  if (!PreviewFits()) {
    throw velmora::Error("The square holds " + std::to_string(std::int64_t{grid_->ColCount()} * grid_->RowCount()) +
                         " cells, more than the print preview takes (" + std::to_string(kMostCellsToPrint) +
                         "): save it as a PDF and print that");
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(PageTitle());
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { RunHandler([&] { PaintSquarePages(*grid_, *target, PageTitle(), PagesFit()); }); });
  preview.exec();
  // The preview's pages are freed in many small blocks; hand them back to the system
  // rather than keep them in the heap for the rest of the run.
  malloc_trim(0);
}

QString MainWindow::WheelTitle() const { return PageTitle() + QString(", as a wheel of %1 rings").arg(Wheel()->Rings()); }

void MainWindow::SaveWheel(const QString& path) const {
  const WheelPicture picture = Wheel()->Picture();
  if (path.endsWith(".pdf", Qt::CaseInsensitive)) {
    WriteFileAtomically(path, [&](QIODevice& file) {
      QPdfWriter pdf(&file);
      SetUpA4Pdf(pdf, WheelTitle());
      PaintWheelPage(pdf, WheelTitle(), picture);
      return true;
    });
    return;
  }
  const QImage image = WheelImage(picture, WheelPictureSide(picture));
  SavePngAtomically(path, image);
}

void MainWindow::SaveWheelAs() {
  const QString path = AskForFile("Save wheel", "picture", {{kPngFiles, ".png"}, {"PDF document (*.pdf)", ".pdf"}});
  if (path.isEmpty()) return;
  const BusyCursor busy(4 * Wheel()->Rings() * Wheel()->Rings());
  SaveWheel(path);
}

void MainWindow::PrintWheel() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(WheelTitle());
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { RunHandler([&] { PaintWheelPage(*target, WheelTitle(), Wheel()->Picture()); }); });
  preview.exec();
}

void MainWindow::SaveVisiblePictureAs() {
  const QString path = AskForFile("Save picture of the visible part", "picture", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveVisiblePicture(path);
}

void MainWindow::SaveWholePictureAs() {
  const QString path = AskForFile("Save picture of the square", "picture", {{kPngFiles, ".png"}});
  if (!path.isEmpty()) SaveWholePicture(path);
}

void MainWindow::SaveSquarePdfAs() {
  const QString path = AskForFile("Save square as PDF", "pdf", {{"PDF document (*.pdf)", ".pdf"}});
  if (path.isEmpty()) return;
  // A large square takes minutes (a 1001 square 1,564 pages, about 15 s): its pages are
  // counted in a box that keeps the window painting and can stop them.
  QProgressDialog progress("Writing the PDF...", "Stop", 0, 1, this);
  progress.setWindowTitle("Save square as PDF");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  SaveSquarePdf(path, [&](std::int64_t done, std::int64_t total) {
    progress.setMaximum(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
    progress.setLabelText(QString("Writing page %1 of %2 of the PDF...").arg(done + 1).arg(total));
    progress.setValue(static_cast<int>(std::min<std::int64_t>(done, INT_MAX)));  // lets events through
    return !progress.wasCanceled();
  });
}
