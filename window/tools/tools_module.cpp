#include "tools/tools_module.h"

#include <QMainWindow>
#include <QMessageBox>

#include "dialogs/levels_dialog.h"
#include "dialogs/price_map_dialog.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/sky_events_dialog.h"
#include "dialogs/squaring_dialog.h"
#include "dialogs/trading_days_dialog.h"
#include "document/square_document.h"
#include "engine/cell_answers.h"
#include "engine/numeric_text.h"
#include "engine/trading_calendar.h"
#include "grid/string_grid.h"
#include "support/handler_guard.h"
#include "support/settings.h"

namespace {

// The note of a tool's window whose chosen row's number or date no cell shows.
QString NoCellShows(const QString& what) { return QString("No cell of the square shows %1.").arg(what); }

// Shows a tool's window in front.
void Raise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

ToolsModule::ToolsModule(ModuleContext& context) : context_(context) {
  SquareDocument& document = context.Document();
  connect(&document, &SquareDocument::PriceMapChanged, this, [this, &document] {
    if (levels_) levels_->SetPriceMap(document.CurrentPriceMap());
    if (squaring_) squaring_->SetPriceMap(document.PriceMapSet());
  });
  connect(&document, &SquareDocument::TradingDaysChanged, this, [this, &document] {
    if (squaring_) squaring_->SetTradingDays(document.TradingDaysSet());
  });
  connect(&context.Signals(), &ModuleSignals::PivotChosen, this, &ToolsModule::FollowPivot);
}

std::vector<CommandRow> ToolsModule::Commands() {
  using C = Command;
  const auto guarded = [](auto handler) { return [handler] { RunHandler(handler); }; };
  return {
      {C::PriceMap, "&Tools", false, "Price &map...", "Set the start, increment and notation of the prices on the square",
       {}, 0, {}, {}, {}, [this] { EditPriceMap(); }},
      {C::TradingDays, "&Tools", true, "&Trading days...",
       "Let Dates step one trading day a number, in a calendar you choose", {}, 0, {}, {}, {},
       [this] { EditTradingDays(); }},
      {C::Levels, "&Tools", true, "&Levels from this number...", "Open the levels window on this cell's price", {}, 21, {},
       {}, {}, guarded([this] { ShowLevelsOfTarget(); })},
      {C::Squaring, "&Tools", false, "S&quaring...",
       "The days after a pivot whose count stands at an aspect to the pivot price", {}, 0, {}, {}, {},
       guarded([this] { ShowSquaring(); })},
      {C::SkyEvents, "&Tools", false, "&Aspects and stations...",
       "The exact aspects between the planets over a span of days, and their stations", {}, 0, {}, {}, {},
       guarded([this] { ShowSkyEvents(); })},
      {C::ScanMarkets, "&Tools", false, "Scan mar&kets...",
       "The levels and days of every market in a folder that stand near its last close and its last bar", {}, 0, {}, {}, {},
       guarded([this] { ShowScan(); })},
  };
}

QString ToolsModule::PriceOfTarget() const {
  const SquareDocument& document = context_.Document();
  const GridCell cell = context_.TargetCell();
  return QString::fromStdString(velmora::CellPriceText(document.Cells().CellText(cell.col, cell.row),
                                                       document.SpiralNumberAt(cell), document.CurrentPriceMap(),
                                                       document.DecimalSeparator()));
}

std::optional<std::chrono::sys_days> ToolsModule::DateOfTarget() const {
  const SquareDocument& document = context_.Document();
  return velmora::DateOfCellNumber(document.CellsReading(), document.SpiralNumberAt(context_.TargetCell()));
}

bool ToolsModule::OpensOnPivot() const { return pivot_ && !context_.RightClickedCell(); }

QString ToolsModule::PriceToOpenOn() const { return OpensOnPivot() ? pivot_->shownPrice : PriceOfTarget(); }

QString ToolsModule::DateToOpenOn() const {
  const char separator = context_.Document().DecimalSeparator();
  if (OpensOnPivot()) return QString::fromStdString(velmora::DateTextOfDay(pivot_->day, separator));
  // On a square of dates the pivot's date is the cell's own, elsewhere the 1st date.
  const std::optional<std::chrono::sys_days> cellDate = DateOfTarget();
  return QString::fromStdString(cellDate ? velmora::DateTextOfDay(*cellDate, separator)
                                         : context_.Document().Text(velmora::Field::FirstDate));
}

void ToolsModule::FollowPivot(const std::optional<PivotFacts>& pivot) {
  pivot_ = pivot;
  if (levels_) levels_->SetPrice(PriceToOpenOn());
  if (squaring_) {
    squaring_->SetPivot(PriceToOpenOn(), DateToOpenOn());
    if (pivot && squaring_->isVisible()) RunHandler([this] { squaring_->Compute(); });
  }
}

void ToolsModule::ShowLevelsOfTarget() { ShowLevels(PriceToOpenOn()); }

void ToolsModule::ShowLevels(const QString& price) {
  if (!levels_) {
    const SquareDocument& document = context_.Document();
    levels_ = new LevelsDialog(document.DecimalSeparator(), &context_.Window());
    levels_->SetPriceMap(document.CurrentPriceMap());
    connect(levels_, &LevelsDialog::NumberChosen, this, [this](std::uint64_t number) {
      RunHandler([&] { FrameCellShowing(number); });
    });
    connect(levels_, &LevelsDialog::LevelChosen, this, [this](const QString& angle, std::uint64_t number) {
      RunHandler([&] { emit context_.Signals().LevelChosen(angle, number); });
    });
  }
  levels_->SetPrice(price);
  Raise(levels_);
}

void ToolsModule::FrameCellShowing(std::uint64_t number) {
  const std::optional<GridCell> cell = context_.Document().CellShowing(number);
  context_.FrameChosenCell("Choose a level", cell);
  levels_->SetNote(cell ? QString() : NoCellShows(QString::number(number)));
}

std::optional<GridCell> ToolsModule::CellShowingDay(std::chrono::sys_days day) const {
  const SquareDocument& document = context_.Document();
  const std::optional<velmora::CellPlace> place = velmora::CellShowingDay(document.Cells(), document.CellsReading(), day);
  return place ? std::optional(GridCell{place->col, place->row}) : std::nullopt;
}

std::optional<GridCell> ToolsModule::CellOfSquaringRow(std::int64_t count, std::chrono::sys_days date) const {
  const SquareDocument& document = context_.Document();
  if (document.CellsReading().kind == velmora::CellReading::Kind::Dates) return CellShowingDay(date);
  return document.CellOfSpiralNumber(static_cast<std::uint64_t>(count));
}

void ToolsModule::FrameSquaringRow(std::int64_t count, std::chrono::sys_days date) {
  const std::optional<GridCell> cell = CellOfSquaringRow(count, date);
  context_.FrameChosenCell("Choose a squaring row", cell);
  squaring_->SetNote(cell ? QString()
                          : context_.Document().CellsReading().kind == velmora::CellReading::Kind::Dates
                                ? NoCellShows(QString::fromStdString(velmora::DateTextOfDay(date)))
                                : QString("Count %1 lies outside the square.").arg(count));
}

void ToolsModule::ShowSquaring() {
  const SquareDocument& document = context_.Document();
  if (!squaring_) {
    squaring_ = new SquaringDialog(document.DecimalSeparator(), &context_.Window());
    connect(squaring_, &SquaringDialog::RowChosen, this, [this](std::int64_t count, std::chrono::sys_days date) {
      RunHandler([&] {
        FrameSquaringRow(count, date);
        emit context_.Signals().DayChosen(date);
      });
    });
    squaring_->SetPriceMap(document.PriceMapSet());
    squaring_->SetTradingDays(document.TradingDaysSet());
  }
  squaring_->SetPivot(PriceToOpenOn(), DateToOpenOn());
  // On the chosen pivot its rows show at once.
  if (OpensOnPivot()) RunHandler([this] { squaring_->Compute(); });
  Raise(squaring_);
}

void ToolsModule::FrameDay(std::chrono::sys_days day) {
  const std::optional<GridCell> cell = CellShowingDay(day);
  context_.FrameChosenCell("Choose an aspect or station", cell);
  const bool dates = context_.Document().CellsReading().kind == velmora::CellReading::Kind::Dates;
  skyEvents_->SetNote(cell || !dates ? QString() : NoCellShows(QString::fromStdString(velmora::DateTextOfDay(day))));
}

void ToolsModule::ShowSkyEvents() {
  if (!skyEvents_) {
    const char separator = context_.Document().DecimalSeparator();
    skyEvents_ = new SkyEventsDialog(separator, &context_.Window());
    connect(skyEvents_, &SkyEventsDialog::RowChosen, this, [this](std::chrono::sys_days day) {
      RunHandler([&] {
        FrameDay(day);
        emit context_.Signals().DayChosen(day);
      });
    });
    const std::chrono::sys_days from =
        DateOfTarget().value_or(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    skyEvents_->SetSpan(QString::fromStdString(velmora::DateTextOfDay(from, separator)),
                        QString::fromStdString(velmora::DateTextOfDay(from + std::chrono::days{365}, separator)));
  }
  Raise(skyEvents_);
}

ScanDialog* ToolsModule::ShowScan() {
  if (!scan_) {
    scan_ = new ScanDialog(&context_.Window());
    connect(scan_, &ScanDialog::FileChosen, this, [this](const QString& path) { emit context_.Signals().PriceFileChosen(path); });
    scan_->SetFolder(Settings::Folder("prices"));
  }
  Raise(scan_);
  return scan_;
}

void ToolsModule::EditTradingDays() {
  SquareDocument& document = context_.Document();
  TradingDaysDialog dialog(document.TradingDaysSet(), &context_.Window());
  if (dialog.exec() == QDialog::Accepted) RunHandler([&] { document.SetTradingDays(dialog.Days()); });
}

void ToolsModule::EditPriceMap() {
  SquareDocument& document = context_.Document();
  PriceMapDialog dialog(document.PriceMapSet(), document.DecimalSeparator(), context_.Grid().ColCount(), &context_.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  // A square of prices takes the new map at once; another is relabelled if the user says so.
  const bool showsPrices = document.CellsReading().kind == velmora::CellReading::Kind::Prices;
  const bool relabel = showsPrices || QMessageBox::question(&context_.Window(), "Velmora", "Relabel the square as prices on this map now?",
                                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  context_.RunAction([&] {
    document.Change("Price map", [&] {
      document.SetPriceMap(dialog.Map());
      if (const std::optional<std::int32_t> size = dialog.SquareSizeChosen()) {
        document.SetText(velmora::Field::SquareSize, velmora::IntegerToText(*size));
      }
      if (relabel) context_.Relabel(GridAction::Prices);
    });
  });
}
