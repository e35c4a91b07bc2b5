// The main window's answers about a cell: its tool tip with every module's note, the
// frame of a chosen cell, the inspector, and the dialogs of the price map and the trading
// days Dates steps by.

#include <QMessageBox>
#include <QToolTip>

#include "dialogs/price_map_dialog.h"
#include "dialogs/trading_days_dialog.h"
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

void MainWindow::EditTradingDays() {
  TradingDaysDialog dialog(document_->TradingDaysSet(), this);
  if (dialog.exec() == QDialog::Accepted) RunHandler([&] { document_->SetTradingDays(dialog.Days()); });
}

void MainWindow::EditPriceMap() {
  PriceMapDialog dialog(document_->PriceMapSet(), document_->DecimalSeparator(), grid_->ColCount(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // A square of prices takes the new map at once; another is relabelled if the user says so.
  const bool showsPrices = document_->CellsReading().kind == velmora::CellReading::Kind::Prices;
  const bool relabel = showsPrices || QMessageBox::question(this, "Velmora", "Relabel the square as prices on this map now?",
                                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  RunAction([&] {
    document_->Change("Price map", [&] {
      document_->SetPriceMap(dialog.Map());
      if (const std::optional<std::int32_t> size = dialog.SquareSizeChosen()) {
        document_->SetText(velmora::Field::SquareSize, velmora::IntegerToText(*size));
      }
      if (relabel) Relabel(GridAction::Prices);
    });
  });
}

void MainWindow::FrameChosenCell(const std::optional<GridCell>& cell) {
  // The frame follows the cell's spiral number, as an overlay's do.
  document_->SetChosenLevel(cell ? std::optional(document_->SpiralNumberAt(*cell)) : std::nullopt);
  if (cell) grid_->ScrollIntoView(*cell);
}

void MainWindow::InspectCurrentCell() {
  const GridCell cell = grid_->CurrentCell();
  grid_->ScrollIntoView(cell);
  const QRect rect = grid_->Geometry().CellRect(cell);
  QToolTip::showText(grid_->viewport()->mapToGlobal(rect.center()), CellToolTip(cell), grid_->viewport(), rect);
}
