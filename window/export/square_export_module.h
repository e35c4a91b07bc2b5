#pragma once
// The square taken elsewhere, as a module: the clipboard, TSV and CSV files, PNG pictures
// of the grid as painted, PDF pages and the printer. Its commands: Export square, Save
// picture of the visible part and of the square, Save square as PDF, Fit square to one
// page, Print, Copy and Copy square.

#include <QByteArray>
#include <QObject>
#include <cstdint>

#include "engine/cell_export.h"
#include "files/square_pictures.h"
#include "module/module_context.h"
#include "module/window_module.h"

class SquareExportModule : public QObject, public WindowModule {
  Q_OBJECT

 public:
  explicit SquareExportModule(ModuleContext& context) : context_(context) {}

  std::vector<CommandRow> Commands() override;

  // A larger block is not put on the clipboard: a 5001 square is about 250 MB of text.
  static constexpr std::int64_t kMostCellsToCopy = std::int64_t{5001} * 5001;
  // A block of cells as tab-separated rows in UTF-8, or a single cell's text alone.
  QByteArray BlockText(const velmora::CellBlock& block) const;
  static void PutOnClipboard(const QByteArray& text);
  bool CopyFits() const;
  void CopySelection();
  void CopySquare();
  // Writes the whole square as TSV, or CSV when the name ends in ".csv", replacing the
  // file at once or not at all; a failure raises an Error naming the file and the reason.
  void ExportSquare(const QString& path) const;
  // PNG pictures of the grid as painted: its visible part, or the whole square when it
  // fits kLargestPictureSide; and the whole square over PDF pages. Written as ExportSquare.
  void SaveVisiblePicture(const QString& path) const;
  void SaveWholePicture(const QString& path) const;
  // The PDF is written whole or not at all: false when progress stopped it, the file left
  // as it was.
  bool SaveSquarePdf(const QString& path, const PageProgress& progress = {}) const;
  // The print preview holds every page in memory at once (about 0.5 KB a cell) and builds
  // them before it shows: up to a 401 x 401 square (266 pages, 80 MB, a second or so) it
  // is offered; a larger square is saved as a PDF and printed from there.
  static constexpr std::int64_t kMostCellsToPrint = 401 * 401;
  // File > Fit square to one page, for the PDF and the printer.
  PageFit PagesFit() const;
  bool PreviewFits() const;

 private:
  void ExportSquareAs();
  void SaveVisiblePictureAs();
  void SaveWholePictureAs();
  void SaveSquarePdfAs();
  void PrintSquare();

  ModuleContext& context_;
};
