#include "wheel/wheel_module.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <memory>
#include <string>

#include "document/square_document.h"
#include "engine/cell_tool_tip.h"
#include "engine/trading_calendar.h"
#include "grid/string_grid.h"
#include "paint/square_colours.h"
#include "support/handler_guard.h"
#include "wheel/body_looks.h"
#include "wheel/starting_wheel.h"

WheelModule::WheelModule(ModuleContext& context)
    : context_(context), part_(context.Document()), dock_(new QDockWidget("Wheel", &context.Window())) {
  dock_->setObjectName("wheelDock");
  panel_ = new WheelPanel(*this, dock_);
  dock_->setWidget(panel_);
  context.Window().addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->hide();
  SquareDocument& document = context.Document();
  StringGrid& grid = context.Grid();

  connect(panel_, &WheelPanel::Changed, this, [this](const WheelChoices& choices) { RunHandler([&] { part_.SetChoices(choices); }); });
  connect(&part_, &WorkspacePart::Changed, this, [this] {
    panel_->SetChoices(part_.Choices());
    RememberStartingWheel(part_.Choices());
    FollowWheel();
  });
  // The rings follow the square: no more than it has are drawn or offered, and the arms
  // end at the outermost drawn.
  const auto followSquare = [this] {
    panel_->SetSquareRings(SquareRings());
    panel_->SetChoices(part_.Choices());
    RunHandler([this] {
      ListArmCells();
      FindBodyCells();
    });
  };
  followSquare();
  connect(&document, &SquareDocument::CountsChanged, this, followSquare);
  for (const auto changed : {&SquareDocument::MarksChanged, &SquareDocument::OverlayChanged, &SquareDocument::CellsChanged,
                             &SquareDocument::CountsChanged}) {
    connect(&document, changed, View(), qOverload<>(&QWidget::update));
  }
  // The wheel shows the grid's selection and current cell too.
  connect(&grid, &StringGrid::SelectionChanged, View(), qOverload<>(&QWidget::update));
  connect(dock_, &QDockWidget::visibilityChanged, grid.viewport(), qOverload<>(&QWidget::update));
  connect(&context.Signals(), &ModuleSignals::PivotChosen, this, [this](const std::optional<PivotFacts>& pivot) {
    pivotDay_ = pivot ? std::optional(pivot->day) : std::nullopt;
    panel_->ShowPlanetDay();
    FollowWheel();  // a planet ring at the chosen pivot's day
  });
  // The window starts from the choices last made; its activation clears the undo history.
  part_.SetChoices(StartingWheel());
}

std::vector<CommandRow> WheelModule::Commands() {
  using C = Command;
  return {
      {C::SaveWheel, "&File", false, "Save &wheel as PNG/PDF...", "Write the whole wheel as a PNG picture or a PDF page",
       {}, 0, {}, {}, {}, [this] { context_.RunAction([this] { SaveWheelAs(); }); }},
      {C::PrintWheel, "&File", false, "Print w&heel...", "Preview and print the whole wheel on one page", {}, 0, {}, {},
       {}, [this] { context_.RunAction([this] { PrintWheel(); }); }},
      {C::Wheel, "&View", true, "&Wheel", "Show the square as a wheel beside the grid", {}, 0, {}, {},
       [this] { return dock_->isVisible(); }, [this] { dock_->setVisible(context_.Action(C::Wheel)->isChecked()); }},
  };
}

void WheelModule::SaveView(ViewsShown& views) const {
  views.wheel = dock_->isVisible();
  views.wheelZoom = View()->Zoom();
}

void WheelModule::ShowView(const ViewsShown& views) {
  if (views.layout.isEmpty()) return;
  dock_->setVisible(views.wheel);
  View()->ZoomAt(views.wheelZoom, QRectF(View()->rect()).center());
}

void WheelModule::BeginPaintPass() {
  if (!View()->TurnedFigures().empty() && armsRevision_ != context_.Document().CellsRevision()) ListArmCells();
}

bool WheelModule::FramesCellsNow() const { return (!armCells_.empty() || !bodyCells_.empty()) && View()->isVisible(); }

std::optional<RankedFrame> WheelModule::FrameOf(GridCell cell) const {
  const std::uint64_t number = context_.Document().SpiralNumberAt(cell);
  if (armCells_.contains(number)) return RankedFrame{FrameRank::Arm, kArmFrame};
  // The first of the bodies at the cell gives the frame its colour.
  if (const auto found = bodyCells_.find(number); found != bodyCells_.end())
    return RankedFrame{FrameRank::Body, CellFrame{BodyColour(found->second.front()), 2}};
  return std::nullopt;
}

void WheelModule::FollowWheel() {
  RunHandler([this] {
    View()->FollowChoices();
    ListArmCells();
    FindBodyCells();
  });
  context_.Grid().viewport()->update();  // the frames of the cells under the arms and at the bodies
}

void WheelModule::FindBodyCells() {
  bodyCells_.clear();
  for (const WheelBody& drawn : View()->Bodies()) {
    for (const std::uint64_t number : velmora::CellsAtAngle(drawn.squareAngle, View()->Rings())) bodyCells_[number].push_back(drawn.body);
  }
}

QString WheelModule::NoteOf(GridCell cell) const {
  // "Planets of 2024.0117: Sun 296.123°, Mars 10.500° R" while the wheel is shown.
  const auto found = bodyCells_.find(context_.Document().SpiralNumberAt(cell));
  if (found == bodyCells_.end() || !View()->isVisible()) return {};
  QStringList named;
  for (const velmora::PlacedBody& placed : View()->Planets()) {
    if (std::ranges::find(found->second, placed.body) == found->second.end()) continue;
    named << QString("%1 %2°%3")
                 .arg(QString::fromUtf8(velmora::BodyName(placed.body).data()))
                 .arg(placed.place.longitude, 0, 'f', 3)
                 .arg(placed.place.Retrograde() ? " R" : "");
  }
  return QString("Planets of %1: %2")
      .arg(QString::fromStdString(velmora::DateTextOfDay(*View()->PlanetDay())), named.join(", "));
}

WheelLooks WheelModule::WheelCellLooks() const {
  const SquareDocument& document = context_.Document();
  const StringGrid& grid = context_.Grid();
  // The colouring rules' inputs and the modules that frame cells, read once for all the
  // cells of a paint.
  context_.BeginFramePass();
  auto rules = std::make_shared<const velmora::CellStyleSnapshot>(document.StyleSnapshot());
  const auto [selectionStart, selectionEnd] = grid.SelectionEnds();
  const bool selection = selectionStart != selectionEnd;
  return [this, &document, &grid, rules, selection](std::uint64_t number, bool withText) -> std::optional<WheelCellLook> {
    const std::optional<GridCell> cell = document.CellOfSpiralNumber(number);
    if (!cell) return std::nullopt;
    const std::string_view text = grid.Cells().CellText(cell->col, cell->row);
    const velmora::CellStyle style = rules->Style(cell->col, cell->row, text).style;
    WheelCellLook look = StyledLook(withText ? std::optional(text) : std::nullopt, style, grid.Colours());
    look.frame = context_.FrameOf(*cell);
    if (selection && grid.IsSelected(*cell)) look.background = Selected(look.background);
    if (!look.frame && *cell == grid.CurrentCell()) look.frame = CellFrame{grid.Colours().focus, 1};
    return look;
  };
}

void WheelModule::WheelCellClicked(std::uint64_t number) {
  const std::optional<GridCell> cell = context_.Document().CellOfSpiralNumber(number);
  if (!cell) return;
  // As a click on the grid's cell: the mark, then the current cell.
  RunHandler([&] { context_.Document().RecordMark(*cell); });
  emit context_.Signals().CellChosen(*cell);
  context_.Grid().Select(*cell, *cell, *cell);
  context_.Grid().ScrollIntoView(*cell);
}

QString WheelModule::WheelToolTipOf(std::uint64_t number) const {
  const std::optional<GridCell> cell = context_.Document().CellOfSpiralNumber(number);
  QString tip;
  if (cell) RunHandler([&] { tip = context_.CellToolTip(*cell); });
  return tip;
}

std::int64_t WheelModule::SquareRings() const { return context_.Grid().ColCount() / 2; }

char WheelModule::DateSeparator() const { return context_.Document().DecimalSeparator(); }

void WheelModule::WheelFigureTurned(velmora::ArmFigure figure, double turn) {
  RunHandler([&] { part_.TurnFigure(figure, turn); });
}

void WheelModule::ListArmCells() {
  const SquareDocument& document = context_.Document();
  armsRevision_ = document.CellsRevision();
  armCells_.clear();
  QString list = "arm\tangle\tring\tnumber\ttext\n";
  for (const velmora::ArmCell& under : velmora::CellsUnderArms(View()->TurnedFigures(), View()->Rings())) {
    const std::optional<GridCell> cell = document.CellOfSpiralNumber(under.number);
    if (!cell) continue;  // past the square
    armCells_.insert(under.number);
    const std::string_view text = context_.Grid().Cells().CellText(cell->col, cell->row);
    list += QString("%1\t%2\t%3\t%4\t%5\n")
                .arg(QString::fromUtf8(velmora::ArmFigureName(under.figure).data()),
                     QString::fromStdString(velmora::ShortAngleText(under.armAngle, document.DecimalSeparator())))
                .arg(under.ring)
                .arg(static_cast<qulonglong>(under.number))
                .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  panel_->ShowArmCells(armCells_.empty() ? QString() : list);
}
