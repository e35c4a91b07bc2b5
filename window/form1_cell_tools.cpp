// The main window's answers about a cell: its tool tip, and its context menu: overlays,
// the levels window, copying and saving the square.

#include <QMenu>

#include "angle_sets.h"
#include "cell_tool_tip.h"
#include "form1.h"
#include "levels_dialog.h"
#include "numeric_text.h"
#include "spiral_position.h"
#include "square_pictures.h"

std::uint64_t TForm1::SpiralNumberAt(GridCell cell) const {
  // Start numbers the grid around (ColCount div 2, RowCount div 2); inside a grid of at
  // most 10001 cells a side the number always exists.
  return *velmora::NumberAtPosition(
      {cell.col - StringGrid1->ColCount() / 2, cell.row - StringGrid1->RowCount() / 2});
}

std::optional<GridCell> TForm1::CellOfSpiralNumber(std::uint64_t number) const {
  const velmora::SpiralOffset place = velmora::PositionOfNumber(number);
  const std::int64_t col = place.column + StringGrid1->ColCount() / 2;
  const std::int64_t row = place.row + StringGrid1->RowCount() / 2;
  if (col < 0 || row < 0 || col >= StringGrid1->ColCount() || row >= StringGrid1->RowCount()) return std::nullopt;
  return GridCell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
}

QString TForm1::CellToolTip(GridCell cell) const {
  const std::string_view text = StringGrid1->Cells().CellText(cell.col, cell.row);
  return QString::fromStdString(velmora::CellToolTipText(text, SpiralNumberAt(cell), DecimalSeparator()));
}

QString TForm1::PriceOf(GridCell cell) const {
  const std::string_view text = StringGrid1->Cells().CellText(cell.col, cell.row);
  const velmora::Real price = velmora::CellPrice(text, SpiralNumberAt(cell), DecimalSeparator());
  return QString::fromStdString(velmora::RealToText(price, DecimalSeparator()));
}

void TForm1::ShowCellMenu(GridCell cell, QPoint globalPos) {
  const std::uint64_t number = SpiralNumberAt(cell);
  QMenu menu(this);
  const auto overlay = [&](const char* caption, auto numbers) {
    connect(menu.addAction(caption), &QAction::triggered, this, [this, numbers] {
      overlay_.Set(numbers());
      StringGrid1->viewport()->update();
    });
  };
  const std::int64_t outerRing = std::max(StringGrid1->ColCount(), StringGrid1->RowCount()) / 2 + 1;
  overlay("Same angle", [=] { return velmora::SameAngleNumbers(number, outerRing); });
  overlay("90° set", [=] { return velmora::RingSetNumbers(number, 90); });
  overlay("120° set", [=] { return velmora::RingSetNumbers(number, 120); });
  overlay("180° set", [=] { return velmora::RingSetNumbers(number, 180); });
  connect(menu.addAction("Clear overlay"), &QAction::triggered, this, [this] {
    overlay_.Clear();
    StringGrid1->viewport()->update();
  });
  menu.addSeparator();
  const QString price = PriceOf(cell);
  connect(menu.addAction("Levels from this number..."), &QAction::triggered, this, [this, price] { ShowLevels(price); });
  menu.addSeparator();
  const std::int64_t cells = std::int64_t{StringGrid1->ColCount()} * StringGrid1->RowCount();
  QAction* copy = menu.addAction(cells > kMostCellsToCopy ? "Copy square (too large for the clipboard)" : "Copy square");
  copy->setEnabled(cells <= kMostCellsToCopy);
  connect(copy, &QAction::triggered, this, [this] { RunAction(&TForm1::CopySquare); });
  connect(menu.addAction("Save square as..."), &QAction::triggered, this, [this] { RunAction(&TForm1::SaveSquareAs); });
  connect(menu.addAction("Save picture of the visible part..."), &QAction::triggered, this,
          [this] { RunAction(&TForm1::SaveVisiblePictureAs); });
  const bool fits = WholePictureFits(*StringGrid1);
  QAction* whole = menu.addAction(fits ? QString("Save picture of the square...")
                                       : QString("Save picture of the square (over %1 pixels a side)").arg(kLargestPictureSide));
  whole->setEnabled(fits);
  connect(whole, &QAction::triggered, this, [this] { RunAction(&TForm1::SaveWholePictureAs); });
  connect(menu.addAction("Save square as PDF..."), &QAction::triggered, this, [this] { RunAction(&TForm1::SaveSquarePdfAs); });
  connect(menu.addAction("Print..."), &QAction::triggered, this, [this] { RunAction(&TForm1::PrintSquare); });
  menu.exec(globalPos);
}

void TForm1::ShowLevels(const QString& price) {
  if (!levels_) {
    levels_ = new LevelsDialog(DecimalSeparator(), this);
    connect(levels_, &LevelsDialog::NumberChosen, this, [this](std::uint64_t number) {
      overlay_.chosenLevel = number;
      if (const std::optional<GridCell> cell = CellOfSpiralNumber(number)) StringGrid1->ScrollIntoView(*cell);
      StringGrid1->viewport()->update();
    });
  }
  levels_->SetPrice(price);
  levels_->show();
  levels_->raise();
  levels_->activateWindow();
}
