// The main window's wheel: a dock beside the grid with the wheel panel, which draws the
// document's cells as a wheel in the colours the grid gives them, under the document's
// wheel choices, with the arms turned over it and the list of the cells under them, and
// the planet ring's bodies framing the cells at their longitudes.

#include <QDockWidget>
#include <memory>
#include <string>

#include "engine/cell_tool_tip.h"
#include "paint/square_colours.h"
#include "engine/trading_calendar.h"
#include "support/handler_guard.h"
#include "main/main_window.h"
#include "wheel/starting_wheel.h"


void MainWindow::CreateWheelDock() {
  wheelDock_ = new QDockWidget("Wheel", this);
  wheelDock_->setObjectName("wheelDock");
  wheelPanel_ = new WheelPanel(*this, wheelDock_);
  wheelDock_->setWidget(wheelPanel_);
  addDockWidget(Qt::RightDockWidgetArea, wheelDock_);
  wheelDock_->hide();

  connect(wheelPanel_, &WheelPanel::Changed, this,
          [this](const WheelChoices& choices) { RunHandler([&] { document_->SetWheelChoices(choices); }); });
  connect(document_, &SquareDocument::WheelChanged, this, [this] {
    const WheelChoices& choices = document_->Wheel();
    wheelPanel_->SetChoices(choices);
    RememberStartingWheel(choices);
    FollowWheel();
  });
  // The rings follow the square: no more than it has are drawn or offered, and the arms
  // end at the outermost drawn.
  const auto followSquare = [this] {
    wheelPanel_->SetSquareRings(SquareRings());
    wheelPanel_->SetChoices(document_->Wheel());
    RunHandler([this] {
      ListArmCells();
      FindBodyCells();
    });
  };
  followSquare();
  connect(document_, &SquareDocument::CountsChanged, this, followSquare);
  // The wheel shows the grid's selection and current cell too.
  connect(grid_, &StringGrid::SelectionChanged, Wheel(), qOverload<>(&QWidget::update));
  connect(wheelDock_, &QDockWidget::visibilityChanged, grid_->viewport(), qOverload<>(&QWidget::update));
  // The window starts from the choices last made; its activation clears the undo history.
  document_->SetWheelChoices(StartingWheel());
}

void MainWindow::FollowWheel() {
  RunHandler([this] {
    Wheel()->FollowChoices();
    ListArmCells();
    FindBodyCells();
  });
  grid_->viewport()->update();  // the frames of the cells under the arms and at the bodies
}

void MainWindow::FindBodyCells() {
  bodyCells_.clear();
  for (const WheelBody& drawn : Wheel()->Bodies()) {
    for (const std::uint64_t number : velmora::CellsAtAngle(drawn.squareAngle, Wheel()->Rings())) bodyCells_[number].push_back(drawn.body);
  }
}

std::optional<std::chrono::sys_days> MainWindow::ChosenPivotDay() const {
  const std::optional<ChosenPivot>& chosen = document_->Chart().chosenPivot;
  if (!chosen || !document_->History()) return std::nullopt;
  return std::chrono::sys_days{std::chrono::days{document_->History()->bars[static_cast<std::size_t>(chosen->bar)].day}};
}

QString MainWindow::BodiesOfCellText(std::uint64_t number) const {
  const auto found = bodyCells_.find(number);
  if (found == bodyCells_.end() || !Wheel()->isVisible()) return {};
  QStringList named;
  for (const velmora::PlacedBody& placed : Wheel()->Planets()) {
    if (std::ranges::find(found->second, placed.body) == found->second.end()) continue;
    named << QString("%1 %2°%3")
                 .arg(QString::fromUtf8(velmora::BodyName(placed.body).data()))
                 .arg(placed.place.longitude, 0, 'f', 3)
                 .arg(placed.place.Retrograde() ? " R" : "");
  }
  return QString("Planets of %1: %2")
      .arg(QString::fromStdString(velmora::DateTextOfDay(*Wheel()->PlanetDay())), named.join(", "));
}

WheelLooks MainWindow::WheelCellLooks() const {
  // The colouring rules' inputs, read once for all the cells of a paint.
  auto rules = std::make_shared<const velmora::CellStyleSnapshot>(document_->StyleSnapshot());
  const auto [selectionStart, selectionEnd] = grid_->SelectionEnds();
  const bool selection = selectionStart != selectionEnd;
  return [this, rules, selection](std::uint64_t number, bool withText) -> std::optional<WheelCellLook> {
    const std::optional<GridCell> cell = document_->CellOfSpiralNumber(number);
    if (!cell) return std::nullopt;
    const std::string_view text = grid_->Cells().CellText(cell->col, cell->row);
    const velmora::CellStyle style = rules->Style(cell->col, cell->row, text).style;
    WheelCellLook look = StyledLook(withText ? std::optional(text) : std::nullopt, style, grid_->Colours());
    look.frame = FrameOf(*cell);
    if (selection && grid_->IsSelected(*cell)) look.background = Selected(look.background);
    if (!look.frame && *cell == grid_->CurrentCell()) look.frame = CellFrame{grid_->Colours().focus, 1};
    return look;
  };
}

void MainWindow::WheelCellClicked(std::uint64_t number) {
  const std::optional<GridCell> cell = document_->CellOfSpiralNumber(number);
  if (!cell) return;
  // As a click on the grid's cell: the mark, then the current cell.
  CellSelected(*cell);
  grid_->Select(*cell, *cell, *cell);
  grid_->ScrollIntoView(*cell);
}

QString MainWindow::WheelToolTipOf(std::uint64_t number) const {
  const std::optional<GridCell> cell = document_->CellOfSpiralNumber(number);
  QString tip;
  if (cell) RunHandler([&] { tip = CellToolTip(*cell); });
  return tip;
}

std::int64_t MainWindow::SquareRings() const { return grid_->ColCount() / 2; }

void MainWindow::WheelFigureTurned(velmora::ArmFigure figure, double turn) {
  RunHandler([&] { document_->TurnWheelFigure(figure, turn); });
}

void MainWindow::ListArmCells() {
  armsRevision_ = document_->CellsRevision();
  armCells_.clear();
  QString list = "arm\tangle\tring\tnumber\ttext\n";
  for (const velmora::ArmCell& under : velmora::CellsUnderArms(Wheel()->TurnedFigures(), Wheel()->Rings())) {
    const std::optional<GridCell> cell = document_->CellOfSpiralNumber(under.number);
    if (!cell) continue;  // past the square
    armCells_.insert(under.number);
    const std::string_view text = grid_->Cells().CellText(cell->col, cell->row);
    list += QString("%1\t%2\t%3\t%4\t%5\n")
                .arg(QString::fromUtf8(velmora::ArmFigureName(under.figure).data()),
                     QString::fromStdString(velmora::ShortAngleText(under.armAngle, document_->DecimalSeparator())))
                .arg(under.ring)
                .arg(static_cast<qulonglong>(under.number))
                .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  wheelPanel_->ShowArmCells(armCells_.empty() ? QString() : list);
}
