// The main window's wheel: a dock beside the grid that draws the same cells as a wheel,
// in the colours the grid gives them, with its own choices of rings, zero, direction and
// date ring, and the arms turned over it with the list of the cells under them.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "auto_size_label.h"
#include "cell_tool_tip.h"
#include "colours.h"
#include "handler_guard.h"
#include "main_window.h"
#include "settings.h"
#include "sun.h"
#include "theme.h"

namespace {

// The choices kept between runs are the rings, the zero and the direction. Renaming a key makes
// the stored choice fall back to its default. The date ring and the arms are not written to the
// settings here; they travel in WheelChoices.
constexpr const char* kWheelRingsKey = "wheel/rings";
constexpr const char* kWheelZeroKey = "wheel/zero";
constexpr const char* kWheelClockwiseKey = "wheel/clockwise";
// The most rings the wheel draws: past a few hundred a ring is thinner than a pixel.
constexpr int kMostWheelRings = 500;

}  // namespace

// Returns a function that gives the look of one number, or nothing for a number with no cell in
// the square. The field texts and whether there is a selection are fixed when it is made, while
// cells, marks and colours are read at each call. It captures this, so it must not outlive the
// window.
WheelLooks MainWindow::WheelCellLooks() const {
  // The fields the colouring rules read, read once for all the cells of a paint.
  struct Fields {
    std::string squareSize, find, dayCount;
  };
  // Held by a shared pointer so that copies of the returned function share one set of strings,
  // which stays alive as long as any copy does.
  auto fields = std::make_shared<const Fields>(Fields{squareSizeEdit_->text().toStdString(),
                                                      findNumberEdit_->text().toStdString(),
                                                      dayCountLabel_->text().toStdString()});
  const auto [selectionStart, selectionEnd] = grid_->SelectionEnds();
  // One selected cell does not count as a selection: it is not tinted, and the current cell is
  // shown by its frame instead.
  const bool selection = selectionStart != selectionEnd;
  return [this, fields, selection](std::uint64_t number, bool withText) -> std::optional<WheelCellLook> {
    const std::optional<GridCell> cell = CellOfSpiralNumber(number);
    if (!cell) return std::nullopt;
    const std::string_view text = grid_->Cells().CellText(cell->col, cell->row);
    const velmora::CellStyle style =
        velmora::ComputeCellStyle({cell->col, cell->row, text, grid_->ColCount(), fields->squareSize, fields->find,
                                   marks_.marks, fields->dayCount})
            .style;
    // The style is worked out from the text even when the text is not to be drawn, so a cell keeps
    // its colours where there is no room for words.
    WheelCellLook look = StyledLook(withText ? std::optional(text) : std::nullopt, style, grid_->Colours());
    look.frame = FrameOf(*cell);
    // Comes after StyledLook because it derives the selected colour from the background the style
    // has just given.
    if (selection && grid_->IsSelected(*cell)) look.background = Selected(look.background);
    // A frame from FrameOf wins; the current cell gets the focus frame only where there is none.
    if (!look.frame && *cell == grid_->CurrentCell()) look.frame = CellFrame{grid_->Colours().focus, 1};
    return look;
  };
}

void MainWindow::WheelCellClicked(std::uint64_t number) {
  const std::optional<GridCell> cell = CellOfSpiralNumber(number);
  if (!cell) return;
  // As a click on the grid's cell: the mark, then the current cell.
  CellSelected(*cell);
  grid_->Select(*cell, *cell, *cell);
  // The wheel can show a cell that is scrolled out of the grid's view, so the grid is moved to it.
  grid_->ScrollIntoView(*cell);
}

// The tip stays empty for a number outside the square, and also when CellToolTip does not
// complete, as it is assigned only from its result.
QString MainWindow::WheelToolTipOf(std::uint64_t number) const {
  const std::optional<GridCell> cell = CellOfSpiralNumber(number);
  QString tip;
  if (cell) RunHandler([&] { tip = CellToolTip(*cell); });
  return tip;
}

// The list is rebuilt first, so armCells_ is already up to date when the grid repaints.
void MainWindow::ArmsTurned() {
  ListArmCells();
  grid_->viewport()->update();
}

// Rebuilds the set of numbers under the arms and the text list in one pass, so the two agree.
// Needs wheel_ and armList_ to exist.
void MainWindow::ListArmCells() {
  // Records which state of the grid's contents the list was made from, so that a later change can
  // be told from it.
  armsRevision_ = grid_->ContentRevision();
  armCells_.clear();
  QString list = "arm\tangle\tring\tnumber\ttext\n";
  for (const velmora::ArmCell& under : velmora::CellsUnderArms(wheel_->TurnedFigures(), wheel_->Rings())) {
    const std::optional<GridCell> cell = CellOfSpiralNumber(under.number);
    if (!cell) continue;  // past the square
    armCells_.insert(under.number);
    const std::string_view text = grid_->Cells().CellText(cell->col, cell->row);
    // The cell's text is filled in last because each arg call replaces the lowest place marker
    // left: a text that itself holds "%1" would otherwise be altered by the calls after it. Its
    // length is passed along since a string view need not end in a null.
    list += QString("%1\t%2\t%3\t%4\t%5\n")
                .arg(QString::fromUtf8(velmora::ArmFigureName(under.figure).data()),
                     QString::fromStdString(velmora::ShortAngleText(under.armAngle, DecimalSeparator())))
                .arg(under.ring)
                .arg(static_cast<qulonglong>(under.number))
                .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  // With no cell of the square under an arm the box is emptied, the header row included.
  armList_->setPlainText(armCells_.empty() ? QString() : list);
}

// Builds the dock, its controls and their connections. It needs grid_, whose viewport is connected
// at the end, and must come before CreateActions, which uses the dock. Saved values are put in
// before the signals are connected, so restoring them triggers no handler. The widgets belong to
// the panel and the panel to the dock, which delete them.
void MainWindow::CreateWheelDock() {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  wheelDock_ = new QDockWidget("Wheel", this);
  // QMainWindow finds a dock by its object name when it saves and restores the layout, so the name
  // must stay the same.
  wheelDock_->setObjectName("wheelDock");
  auto* panel = new QWidget(wheelDock_);
  wheel_ = new WheelView(*this, panel);
  WheelControls& c = wheelControls_;
  auto* rings = c.rings = new QSpinBox(panel);
  // The range goes before the value: a spin box starts with 0 to 99 and would cut a saved 120 to
  // 99. With the range set, a saved 900 becomes 500.
  rings->setRange(1, kMostWheelRings);
  rings->setValue(settings.value(kWheelRingsKey, 12).toInt());
  rings->setToolTip("The rings drawn, from the centre out");
  auto* zero = c.zero = new QComboBox(panel);
  // The order must match the values of WheelZero, because the index is cast to the enumerator and
  // back.
  zero->addItems({"Left", "Top", "Right", "Bottom"});
  zero->setToolTip("Where the square's angle 0 lies");
  velmora::WheelOrientation orientation;
  try {
    orientation.zero = velmora::WheelZeroNamed(settings.value(kWheelZeroKey, "left").toString().toStdString());
  } catch (const velmora::Error&) {
    orientation.zero = velmora::WheelZero::Left;  // a setting from elsewhere: the grid's own
  }
  orientation.clockwise = settings.value(kWheelClockwiseKey, true).toBool();
  zero->setCurrentIndex(static_cast<int>(orientation.zero));
  auto* counterClockwise = c.counterClockwise = new QCheckBox("Counter-clockwise", panel);
  // The box holds the opposite of the clockwise flag, so it is negated here and on each way back.
  counterClockwise->setChecked(!orientation.clockwise);
  counterClockwise->setToolTip("Which way the angles run from zero; the grid's run clockwise");
  // Takes the number from the box, not from the settings, so the wheel gets the value already cut
  // to the range.
  wheel_->SetRings(rings->value());
  wheel_->SetOrientation(orientation);
  // Reads both controls whichever one changed, so the wheel and the settings receive a whole
  // orientation. The pointers are copied into the lambda because the local variables end with this
  // function.
  const auto applyOrientation = [this, zero, counterClockwise] {
    const velmora::WheelOrientation chosen{static_cast<velmora::WheelZero>(zero->currentIndex()),
                                           !counterClockwise->isChecked()};
    wheel_->SetOrientation(chosen);
    QSettings choices(kSettingsOrganisation, kSettingsApplication);
    choices.setValue(kWheelZeroKey, QString::fromUtf8(velmora::WheelZeroName(chosen.zero).data()));
    choices.setValue(kWheelClockwiseKey, chosen.clockwise);
  };
  connect(zero, &QComboBox::currentIndexChanged, this, applyOrientation);
  connect(counterClockwise, &QCheckBox::toggled, this, applyOrientation);
  connect(rings, &QSpinBox::valueChanged, this, [this](int value) {
    wheel_->SetRings(value);
    QSettings(kSettingsOrganisation, kSettingsApplication).setValue(kWheelRingsKey, value);
  });
  // The date ring: off, or the Sun's degrees of a year, its 0 at a square angle.
  auto* dateRing = c.dateRing = new QCheckBox("&Date ring", panel);
  dateRing->setToolTip("Around the scale, the day on which the Sun reaches each degree in the year (0: the March equinox)");
  auto* dateYear = c.dateYear = new QSpinBox(panel);
  dateYear->setRange(velmora::kFirstSunYear, velmora::kLastSunYear);
  // The year is that of the current day in UTC, which around New Year can differ from the local
  // one.
  dateYear->setValue(static_cast<int>(std::chrono::year_month_day{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}.year()));
  dateYear->setToolTip("The year of the date ring");
  auto* sunZero = c.sunZero = new QSpinBox(panel);
  sunZero->setRange(0, 359);
  sunZero->setSuffix("°");
  sunZero->setToolTip("The square's angle at which the Sun's 0 degrees is drawn");
  // An unchecked box is passed on as no year, which turns the ring off; the offset is passed in
  // either case.
  const auto applyDateRing = [this, dateRing, dateYear, sunZero] {
    RunHandler([&] {
      wheel_->SetDateRing(dateRing->isChecked() ? std::optional(dateYear->value()) : std::nullopt, sunZero->value());
    });
  };
  connect(dateRing, &QCheckBox::toggled, this, applyDateRing);
  // While the ring is off the wheel holds no year, so a change here just waits in the box. The
  // offset below has no such test: the wheel keeps it even then, and CurrentWheelChoices reads it
  // from there.
  connect(dateYear, &QSpinBox::valueChanged, this, [dateRing, applyDateRing] {
    if (dateRing->isChecked()) applyDateRing();
  });
  connect(sunZero, &QSpinBox::valueChanged, this, applyDateRing);
  auto* dateChoices = new QHBoxLayout;
  dateChoices->addWidget(dateRing);
  dateChoices->addWidget(dateYear);
  auto* sunZeroLabel = new QLabel("Sun's 0 at:", panel);
  sunZeroLabel->setBuddy(sunZero);
  dateChoices->addWidget(sunZeroLabel);
  dateChoices->addWidget(sunZero);
  dateChoices->addStretch(1);
  auto* choices = new QHBoxLayout;
  auto* ringsLabel = new QLabel("&Rings:", panel);
  ringsLabel->setBuddy(rings);
  auto* zeroLabel = new QLabel("&Zero:", panel);
  zeroLabel->setBuddy(zero);
  choices->addWidget(ringsLabel);
  choices->addWidget(rings);
  choices->addWidget(zeroLabel);
  choices->addWidget(zero);
  choices->addWidget(counterClockwise);
  choices->addStretch(1);
  // The arms: a figure shown by its box, turned by its angle or by dragging an arm.
  auto* arms = new QGridLayout;
  // Indexed by the value of ArmFigure, so the captions must follow the order of its enumerators.
  const char* const captions[] = {"C&ardinal", "&Ordinal", "&Triangle", "S&quare"};
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    auto* shown = c.shown[static_cast<std::size_t>(figure)] = new QCheckBox(captions[static_cast<int>(figure)], panel);
    shown->setToolTip("Arms from the centre; drag one to turn them (Shift: without snapping to a cell)");
    auto* turn = c.turns[static_cast<std::size_t>(figure)] = new QDoubleSpinBox(panel);
    turn->setRange(0, 359.999);
    turn->setDecimals(3);
    // Stepping up from 359.999 goes on at 0, and stepping down from 0 goes to 359.999.
    turn->setWrapping(true);
    turn->setSuffix("°");
    turn->setToolTip("The figure's turn from its place at 0");
    // Hiding a figure leaves the number in its box, so showing it again brings it back at the same
    // turn.
    const auto apply = [this, figure, shown, turn] {
      wheel_->SetTurn(figure, shown->isChecked() ? std::optional(turn->value()) : std::nullopt);
    };
    connect(shown, &QCheckBox::toggled, this, apply);
    connect(turn, &QDoubleSpinBox::valueChanged, this, apply);
    // A drag shows its turn in the box, without turning the figure again.
    connect(wheel_, &WheelView::ArmsTurned, turn, [this, figure, turn] {
      // Without the blocker setValue would emit valueChanged and send the turn, rounded to three
      // decimals, back to the wheel: a drag to 22.49964 would be changed to 22.5.
      const QSignalBlocker quiet(turn);
      // A figure that is not shown has no turn, and its box then keeps the number it had.
      turn->setValue(wheel_->TurnOf(figure).value_or(turn->value()));
    });
    const int place = static_cast<int>(figure);
    // Two figures share a row, each taking two columns: place 3 goes to row 1, with its box in
    // column 2 and its turn in column 3.
    arms->addWidget(shown, place / 2, place % 2 * 2);
    arms->addWidget(turn, place / 2, place % 2 * 2 + 1);
  }
  armList_ = new QPlainTextEdit(panel);
  armList_->setReadOnly(true);
  armList_->setMaximumHeight(110);
  armList_->setToolTip("The cells under the arms, as tab-separated rows");
  auto* copyArms = new QPushButton("Cop&y cells", panel);
  connect(copyArms, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(armList_->toPlainText()); });
  connect(wheel_, &WheelView::ArmsTurned, this, [this] { RunHandler([this] { ArmsTurned(); }); });
  // Must be connected after the handler that calls SetRings: Qt runs slots in the order of their
  // connection, so the list is made with the new number of rings.
  connect(rings, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { ArmsTurned(); }); });
  auto* layout = new QVBoxLayout(panel);
  layout->addLayout(choices);
  layout->addLayout(dateChoices);
  layout->addLayout(arms);
  layout->addWidget(wheel_, 1);
  layout->addWidget(armList_);
  layout->addWidget(copyArms, 0, Qt::AlignRight);
  wheelDock_->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, wheelDock_);
  wheelDock_->hide();
  // Showing or hiding the dock repaints the grid. The empty qOverload picks the update without
  // arguments, and the signal's bool is dropped.
  connect(wheelDock_, &QDockWidget::visibilityChanged, grid_->viewport(), qOverload<>(&QWidget::update));
}

// Reads the wheel itself rather than the controls, so the turns are not rounded to the boxes'
// decimals. A figure not shown has no turn, and a date ring that is off has no year.
WheelChoices MainWindow::CurrentWheelChoices() const {
  WheelChoices choices{static_cast<int>(wheel_->Rings()), wheel_->Orientation(), wheel_->DateRingYear(),
                       static_cast<int>(wheel_->DateRingOffset()), {}};
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    choices.turns[static_cast<std::size_t>(figure)] = wheel_->TurnOf(figure);
  }
  return choices;
}

// Setting the controls also saves the rings and the orientation as the user's choice and keeps the
// boxes' ranges, so 900 rings become 500. A control that already has the value emits nothing.
void MainWindow::ApplyWheelChoices(const WheelChoices& choices) {
  // Through the dock's own controls, which turn the wheel as a user's choice does.
  const WheelControls& c = wheelControls_;
  c.rings->setValue(choices.rings);
  c.zero->setCurrentIndex(static_cast<int>(choices.orientation.zero));
  c.counterClockwise->setChecked(!choices.orientation.clockwise);
  // The year and offset go in before the box is checked, so a ring that was off appears at once
  // with the right ones. Without a year the box keeps its own.
  if (choices.dateRingYear) c.dateYear->setValue(*choices.dateRingYear);
  c.sunZero->setValue(choices.dateRingOffset);
  c.dateRing->setChecked(choices.dateRingYear.has_value());
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const std::optional<double> turn = choices.turns[static_cast<std::size_t>(figure)];
    // The turn is set before the figure is shown, so it does not first appear at an old angle.
    if (turn) c.turns[static_cast<std::size_t>(figure)]->setValue(*turn);
    c.shown[static_cast<std::size_t>(figure)]->setChecked(turn.has_value());
  }
}
