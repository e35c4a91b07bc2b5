// The main window's answers about a cell: its spiral number, its tool tip, its price, the
// levels and squaring windows, and the trading days Dates steps by.

#include <QToolTip>

#include "auto_size_label.h"
#include "calendar.h"
#include "cell_search.h"
#include "cell_tool_tip.h"
#include "date_projection.h"
#include "error.h"
#include "handler_guard.h"
#include "levels_dialog.h"
#include "main_window.h"
#include "numeric_text.h"
#include "price_map_dialog.h"
#include "spiral.h"
#include "spiral_position.h"
#include "squaring_dialog.h"
#include "trading_days_dialog.h"

// Converts between grid cells and spiral numbers, and works out what the cells mean from steps_,
// the recorded actions, not from their texts alone. Tool tips, prices and the lookups for levels
// and squaring rows build on those two answers. Both windows are made on first showing and then
// kept; later changes to the price map or trading days are pushed into them by the setters here. A
// row or level chosen there comes back through a signal, is matched to a cell and ends in
// FrameChosenCell.
std::uint64_t MainWindow::SpiralNumberAt(GridCell cell) const {
  // Start numbers the grid around (ColCount div 2, RowCount div 2); inside a grid of at
  // most 10001 cells a side the number always exists.
  return *velmora::NumberAtPosition(
      {cell.col - grid_->ColCount() / 2, cell.row - grid_->RowCount() / 2});
}

// The inverse of SpiralNumberAt, so both must use the same centre. On a 5 x 5 grid the centre is
// column 2, row 2: an offset of 2 columns gives column 4, the last one, while an offset of 3 gives
// column 5 and therefore no cell.
std::optional<GridCell> MainWindow::CellOfSpiralNumber(std::uint64_t number) const {
  const velmora::SpiralOffset place = velmora::PositionOfNumber(number);
  const std::int64_t col = place.column + grid_->ColCount() / 2;
  const std::int64_t row = place.row + grid_->RowCount() / 2;
  // Checked while still 64 bits wide, because a large number can lie too far out for the 32-bit
  // cell coordinates below.
  if (col < 0 || row < 0 || col >= grid_->ColCount() || row >= grid_->RowCount()) return std::nullopt;
  return GridCell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
}

// Walks the record in order, each action altering the reading left by the one before, and leaves
// the cells untouched.
velmora::CellReading MainWindow::CellsReading() const {
  using Kind = velmora::CellReading::Kind;
  velmora::CellReading reading;
  for (const GridStep& step : steps_) {
    switch (step.action) {
      case GridAction::Start:
      case GridAction::Centre: reading = {}; break;
      // Only the kind changes. After Dates and then Bonds, the reading is of kind Bonds but still
      // holds the start day and step that Dates set.
      case GridAction::Bonds: reading.kind = Kind::Bonds; break;
      case GridAction::Prices: reading = {Kind::Prices}; break;
      case GridAction::Dates: {
        // A Dates that could not read its start day relabelled nothing after its Start.
        const std::string start = step.inputs.texts.value(RowOf(Control::FirstDateEdit).key).toStdString();
        try {
          // The calendar comes from the recorded step, not from tradingDays_, so changing the
          // setting later does not alter how dates already on the grid are read.
          if (step.tradingDays) {
            const std::chrono::sys_days day = velmora::DayOfDateText(start, DecimalSeparator());
            reading = {Kind::Dates, static_cast<double>(velmora::JulianDayNumberOf(day)), 1,
                       std::make_shared<velmora::TradingCalendar>(TradingCalendarOf(*step.tradingDays))};
          } else {
            reading = {Kind::Dates, velmora::DateTextToJulianDay(start, DecimalSeparator()),
                       velmora::DateStepDays(step.inputs.checked.value(RowOf(Control::WeeksBox).key))};
          }
        } catch (const velmora::Error&) {
          reading = {};
        }
        break;
      }
    }
  }
  return reading;
}

// Combines the cell's text with its spiral number. The map's price follows from the number, so it
// is the same whatever the cell has been relabelled to, and stays empty when no map is set.
QString MainWindow::CellToolTip(GridCell cell) const {
  const std::string_view text = grid_->Cells().CellText(cell.col, cell.row);
  const std::uint64_t number = SpiralNumberAt(cell);
  std::string mapPrice;
  if (const std::optional<velmora::PriceMap> map = CurrentPriceMap()) {
    try {
      mapPrice = map->PriceOfNumber(number);
    } catch (const velmora::Error& error) {
      mapPrice = error.what();  // a tick map's price below 0, said where it is asked for
    }
  }
  return QString::fromStdString(velmora::CellToolTipText(text, number, CellsReading(), DecimalSeparator(), mapPrice));
}

void MainWindow::SetPriceMap(const std::optional<PriceMapTexts>& map) {
  // Stored first, because CurrentPriceMap below reads it. The levels window takes the map itself,
  // the squaring window its texts.
  priceMap_ = map;
  if (levels_) levels_->SetPriceMap(CurrentPriceMap());
  if (squaring_) squaring_->SetPriceMap(priceMap_);
  Changed();
}

std::optional<velmora::PriceMap> MainWindow::CurrentPriceMap() const {
  if (!priceMap_) return std::nullopt;
  // Set only once it reads: from the price map's dialog, or a workspace that was checked.
  return PriceMapOf(*priceMap_, DecimalSeparator());
}

// Relabels no cells. Passing none empties the squaring window's holiday list.
void MainWindow::SetTradingDays(const std::optional<TradingDaysTexts>& days) {
  tradingDays_ = days;
  if (squaring_) squaring_->SetHolidays(days ? days->holidays : QStringList());
  UpdateDayCountToolTip();
  Changed();
}

void MainWindow::EditTradingDays() {
  TradingDaysDialog dialog(tradingDays_, this);
  if (dialog.exec() == QDialog::Accepted) SetTradingDays(dialog.Days());
}

// Takes the calendar count from the label as it stands, so the label has to be up to date before
// this runs.
void MainWindow::UpdateDayCountToolTip() {
  const TradingDaysTexts days = tradingDays_.value_or(TradingDaysTexts{});
  QString tip = QString("Calendar days from the 1st date to the 2nd: %1").arg(dayCountLabel_->text());
  // The calendar and both dates are read inside the one try, so whichever fails, its message takes
  // the place of the trading-day count and the calendar count is still shown.
  try {
    const velmora::TradingCalendar calendar = TradingCalendarOf(days);
    const std::chrono::sys_days first = velmora::DayOfDateText(Text(velmora::Field::FirstDate), DecimalSeparator());
    const std::chrono::sys_days second = velmora::DayOfDateText(Text(velmora::Field::SecondDate), DecimalSeparator());
    tip += QString("\nTrading days (%1): %2").arg(days.calendar).arg(calendar.TradingDaysBetween(first, second));
  } catch (const velmora::Error& error) {
    tip += QString("\nTrading days (%1): %2").arg(days.calendar, error.what());
  }
  dayCountLabel_->setToolTip(tip);
}

void MainWindow::EditPriceMap() {
  PriceMapDialog dialog(priceMap_, DecimalSeparator(), this);
  if (dialog.exec() == QDialog::Accepted) SetPriceMap(dialog.Map());
}

// A price map takes precedence over the cell's text. Unlike CellToolTip, this lets a failing price
// raise its Error to the caller.
QString MainWindow::PriceOf(GridCell cell) const {
  if (const std::optional<velmora::PriceMap> map = CurrentPriceMap()) {
    return QString::fromStdString(map->PriceOfNumber(SpiralNumberAt(cell)));
  }
  const std::string_view text = grid_->Cells().CellText(cell.col, cell.row);
  const velmora::Real price = velmora::CellPrice(text, SpiralNumberAt(cell), DecimalSeparator());
  return QString::fromStdString(velmora::RealToText(price, DecimalSeparator()));
}

// Matches by text, so on a relabelled square the result can differ from that of
// CellOfSpiralNumber, which goes by position.
std::optional<GridCell> MainWindow::CellShowing(std::uint64_t number) const {
  // On a square of prices, the cell that shows the number's price on the map it was
  // written with (Prices begins the record: what follows it is Bonds, which ends prices).
  std::string text = velmora::IntegerToText(static_cast<std::int64_t>(number));
  if (CellsReading().kind == velmora::CellReading::Kind::Prices) {
    text = PriceMapOf(*steps_.front().map, DecimalSeparator()).PriceOfNumber(number);
  }
  const std::vector<velmora::CellPlace> found = velmora::CellsShowing(grid_->Cells(), text);
  if (found.empty()) return std::nullopt;
  return GridCell{found.front().col, found.front().row};
}

void MainWindow::FrameChosenCell(const std::optional<GridCell>& cell) {
  // The frame follows the cell's spiral number, as an overlay's do.
  overlay_.chosenLevel = cell ? std::optional(SpiralNumberAt(*cell)) : std::nullopt;
  if (cell) grid_->ScrollIntoView(*cell);
  // Requested explicitly, since scrolling need not repaint a cell that is already in view, and
  // clearing the frame scrolls nothing.
  grid_->viewport()->update();
  Changed();
}

// Needs levels_ to exist, which ShowLevels sees to. The empty note on success removes a message
// left by an earlier choice.
void MainWindow::FrameCellShowing(std::uint64_t number) {
  const std::optional<GridCell> cell = CellShowing(number);
  FrameChosenCell(cell);
  levels_->SetNote(cell ? QString() : QString("No cell of the square shows %1.").arg(number));
}

std::optional<GridCell> MainWindow::CellOfSquaringRow(std::int64_t count, std::chrono::sys_days date) const {
  // Bonds pressed after Dates makes the kind Bonds, so the row is then found by its count and its
  // date is ignored.
  if (CellsReading().kind == velmora::CellReading::Kind::Dates) {
    // The date goes through its Julian day number to the short form, because the search compares
    // it with the cells' own texts.
    const std::string shortDate =
        velmora::JulianDayToShortDate(static_cast<double>(velmora::JulianDayNumberOf(date)));
    const std::vector<velmora::CellPlace> found = velmora::CellsShowing(grid_->Cells(), shortDate);
    if (found.empty()) return std::nullopt;
    return GridCell{found.front().col, found.front().row};
  }
  return CellOfSpiralNumber(static_cast<std::uint64_t>(count));
}

void MainWindow::FrameSquaringRow(std::int64_t count, std::chrono::sys_days date) {
  const std::optional<GridCell> cell = CellOfSquaringRow(count, date);
  FrameChosenCell(cell);
  const QString dateText = QString::fromStdString(velmora::DateTextOfDay(date));
  squaring_->SetNote(cell ? QString()
                          : CellsReading().kind == velmora::CellReading::Kind::Dates
                                ? QString("No cell of the square shows %1.").arg(dateText)
                                : QString("Count %1 lies outside the square.").arg(count));
}

void MainWindow::ShowSquaring() {
  if (!squaring_) {
    squaring_ = new SquaringDialog(DecimalSeparator(), this);
    // Connected only when the window is made; connecting on each showing would run the handler
    // once more per click every time.
    connect(squaring_, &SquaringDialog::RowChosen, this, [this](std::int64_t count, std::chrono::sys_days date) {
      RunHandler([&] { FrameSquaringRow(count, date); });
    });
    // The setters pass over a window that does not exist yet, so a new one is given the current
    // map and holidays here.
    squaring_->SetPriceMap(priceMap_);
    squaring_->SetHolidays(tradingDays_ ? tradingDays_->holidays : QStringList());
  }
  // Set on every call, so a window that is already open moves to the present target cell and 1st
  // date.
  squaring_->SetPivot(PriceOf(TargetCell()), QString::fromStdString(Text(velmora::Field::FirstDate)));
  squaring_->show();
  squaring_->raise();
  squaring_->activateWindow();
}

void MainWindow::InspectCurrentCell() {
  const GridCell cell = grid_->CurrentCell();
  // Scrolled first, because the rectangle taken next depends on the scroll position.
  grid_->ScrollIntoView(cell);
  const QRect rect = grid_->Geometry().CellRect(cell);
  QToolTip::showText(grid_->viewport()->mapToGlobal(rect.center()), CellToolTip(cell), grid_->viewport(), rect);
}

// The price is worked out before ShowLevels is entered, so a cell whose price fails leaves the
// levels window as it was.
void MainWindow::ShowLevelsOfTarget() { ShowLevels(PriceOf(TargetCell())); }

void MainWindow::ShowLevels(const QString& price) {
  if (!levels_) {
    levels_ = new LevelsDialog(DecimalSeparator(), this);
    levels_->SetPriceMap(CurrentPriceMap());
    connect(levels_, &LevelsDialog::NumberChosen, this, [this](std::uint64_t number) {
      RunHandler([&] { FrameCellShowing(number); });
    });
  }
  // Only the price is renewed on each call; the map reaches an existing window through
  // SetPriceMap.
  levels_->SetPrice(price);
  levels_->show();
  levels_->raise();
  levels_->activateWindow();
}
