// The main window's answers about a cell: its tool tip with every module's note, the
// frame of a chosen cell and the inspector.

#include <QToolTip>

#include "engine/cell_tool_tip.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "main/main_window.h"
#include "support/handler_guard.h"

QString MainWindow::CellToolTip(GridCell cell) const {
  const std::string_view text = grid_->Cells().CellText(cell.col, cell.row);
  const std::uint64_t number = document_->SpiralNumberAt(cell);
  std::string mapPrice;
  if (const std::optional<velmora::PriceMap> map = document_->CurrentPriceMap()) {
    try {
      mapPrice = map->PriceOfNumber(number);
    } catch (const velmora::Error& error) {
      mapPrice = error.what();  // a tick map's price below 0, said where it is asked for
    }
  }
  QString tip = QString::fromStdString(
      velmora::CellToolTipText(text, number, document_->CellsReading(), document_->DecimalSeparator(), mapPrice));
  for (const auto& module : modules_)
    if (const QString note = module->NoteOf(cell); !note.isEmpty()) tip += '\n' + note;
  return tip;
}

void MainWindow::FrameChosenCell(const QString& what, const std::optional<GridCell>& cell) {
  // The frame follows the cell's spiral number, as an overlay's do.
  document_->SetChosenLevel(what, cell ? std::optional(document_->SpiralNumberAt(*cell)) : std::nullopt);
  if (cell) grid_->ScrollIntoView(*cell);
}

void MainWindow::InspectCurrentCell() {
  const GridCell cell = grid_->CurrentCell();
  // Scrolling comes first because the rectangle is read from the grid's geometry afterwards; taken
  // earlier, it could place the tip where the cell used to be.
  grid_->ScrollIntoView(cell);
  const QRect rect = grid_->Geometry().CellRect(cell);
  QToolTip::showText(grid_->viewport()->mapToGlobal(rect.center()), CellToolTip(cell), grid_->viewport(), rect);
}
