#include "wheel/wheel_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "engine/ephemeris.h"
#include "engine/sun.h"
#include "engine/trading_calendar.h"
#include "support/handler_guard.h"
#include "wheel/wheel_view.h"

WheelPanel::WheelPanel(WheelClient& client, QWidget* parent)
    : QWidget(parent), client_(client), view_(new WheelView(client, this)) {
  Build();
}

void WheelPanel::Build() {
  rings_ = new QSpinBox(this);
  rings_->setObjectName("rings");
  rings_->setRange(1, kMostWheelRings);
  rings_->setToolTip("The rings drawn, from the centre out");
  zero_ = new QComboBox(this);
  zero_->addItems({"Left", "Top", "Right", "Bottom"});
  zero_->setToolTip("Where the square's angle 0 lies");
  counterClockwise_ = new QCheckBox("Counter-clockwise", this);
  counterClockwise_->setToolTip("Which way the angles run from zero; the grid's run clockwise");
  // The date ring: off, or the Sun's degrees of a year, its 0 at a square angle.
  dateRing_ = new QCheckBox("&Date ring", this);
  dateRing_->setToolTip("Around the scale, the day on which the Sun reaches each degree in the year (0: the March equinox)");
  dateYear_ = new QSpinBox(this);
  dateYear_->setRange(velmora::kFirstSunYear, velmora::kLastSunYear);
  dateYear_->setValue(static_cast<int>(
      std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}.year()));
  dateYear_->setToolTip("The year of the date ring");
  sunZero_ = new QSpinBox(this);
  sunZero_->setRange(0, 359);
  sunZero_->setSuffix("°");
  sunZero_->setToolTip("The square's angle at which 0 degrees of the zodiac is drawn, on the date ring and the planet ring");
  // The planet ring: off, or the bodies' places on a day (or the chart's chosen pivot's).
  planets_ = new QCheckBox("&Planets", this);
  planets_->setToolTip("Outside the scale, the glyph of each body at its longitude at 0h UT of the day; retrograde bodies in red "
                       "with R, and the cells at their longitudes framed in their colours");
  planetDay_ = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  planetDayEdit_ = new QLineEdit(QString::fromStdString(velmora::DateTextOfDay(planetDay_, client_.DateSeparator())), this);
  planetDayEdit_->setObjectName("planetDay");
  planetDayEdit_->setToolTip("The planet ring's day, as 2024.0117");
  planetDayEdit_->setMaximumWidth(planetDayEdit_->fontMetrics().horizontalAdvance("00000.00000"));
  atChosenPivot_ = new QCheckBox("&Chart's pivot", this);
  atChosenPivot_->setToolTip("The day of the chart's chosen pivot instead, while the chart has one");
  heliocentric_ = new QCheckBox("He&liocentric", this);
  heliocentric_->setToolTip("The planets seen from the Sun (Mercury to Pluto) instead of from the Earth");
  connect(rings_, &QSpinBox::valueChanged, this, &WheelPanel::Announce);
  connect(zero_, &QComboBox::currentIndexChanged, this, &WheelPanel::Announce);
  connect(counterClockwise_, &QCheckBox::toggled, this, &WheelPanel::Announce);
  connect(dateRing_, &QCheckBox::toggled, this, &WheelPanel::Announce);
  connect(dateYear_, &QSpinBox::valueChanged, this, [this] {
    if (dateRing_->isChecked()) Announce();
  });
  connect(sunZero_, &QSpinBox::valueChanged, this, &WheelPanel::Announce);
  connect(planets_, &QCheckBox::toggled, this, &WheelPanel::Announce);
  connect(planetDayEdit_, &QLineEdit::editingFinished, this, &WheelPanel::ReadPlanetDay);
  for (QCheckBox* box : {atChosenPivot_, heliocentric_}) {
    connect(box, &QCheckBox::toggled, this, [this] {
      if (planets_->isChecked()) Announce();
    });
  }

  auto* choices = new QHBoxLayout;
  auto* ringsLabel = new QLabel("&Rings:", this);
  ringsLabel->setBuddy(rings_);
  auto* zeroLabel = new QLabel("&Zero:", this);
  zeroLabel->setBuddy(zero_);
  choices->addWidget(ringsLabel);
  choices->addWidget(rings_);
  squareRings_ = new QLabel(this);
  choices->addWidget(squareRings_);
  choices->addWidget(zeroLabel);
  choices->addWidget(zero_);
  choices->addWidget(counterClockwise_);
  choices->addStretch(1);
  auto* dateChoices = new QHBoxLayout;
  dateChoices->addWidget(dateRing_);
  dateChoices->addWidget(dateYear_);
  auto* sunZeroLabel = new QLabel("0° Aries at:", this);
  sunZeroLabel->setBuddy(sunZero_);
  dateChoices->addWidget(sunZeroLabel);
  dateChoices->addWidget(sunZero_);
  dateChoices->addStretch(1);
  auto* planetChoices = new QHBoxLayout;
  planetChoices->addWidget(planets_);
  planetChoices->addWidget(planetDayEdit_);
  planetChoices->addWidget(atChosenPivot_);
  planetChoices->addWidget(heliocentric_);
  planetChoices->addStretch(1);

  // The arms: a figure shown by its box, turned by its angle or by dragging an arm.
  auto* arms = new QGridLayout;
  // Their Alt letters are none of the menu bar's (F, E, V, T, H) nor the panel's others.
  const char* const captions[] = {"C&ardinal", "&Ordinal", "Tr&iangle", "S&quare"};
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const auto place = static_cast<std::size_t>(figure);
    auto* shown = shown_[place] = new QCheckBox(captions[place], this);
    shown->setToolTip("Arms from the centre; drag one to turn them (Shift: without snapping to a cell)");
    auto* turn = turns_[place] = new QDoubleSpinBox(this);
    turn->setRange(0, 359.999);
    turn->setDecimals(3);
    turn->setWrapping(true);
    turn->setSuffix("°");
    turn->setToolTip("The figure's turn from its place at 0");
    // A typed angle counts once it is whole (Enter, or the focus leaving): each keystroke
    // counted would write "7" back as 7.000° before ".5" is typed.
    turn->setKeyboardTracking(false);
    connect(shown, &QCheckBox::toggled, this, &WheelPanel::Announce);
    connect(turn, &QDoubleSpinBox::valueChanged, this, &WheelPanel::Announce);
    arms->addWidget(shown, static_cast<int>(place / 2), static_cast<int>(place % 2 * 2));
    arms->addWidget(turn, static_cast<int>(place / 2), static_cast<int>(place % 2 * 2 + 1));
  }
  armList_ = new QTableWidget(this);
  armList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  armList_->verticalHeader()->hide();
  armList_->setWordWrap(false);
  armList_->setMaximumHeight(130);
  armList_->setToolTip("The cells under the arms; Copy cells puts them on the clipboard as tab-separated rows");
  auto* copyArms = new QPushButton("Cop&y cells", this);
  connect(copyArms, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(armRows_); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addLayout(dateChoices);
  layout->addLayout(planetChoices);
  layout->addLayout(arms);
  layout->addWidget(view_, 1);
  layout->addWidget(armList_);
  layout->addWidget(copyArms, 0, Qt::AlignRight);
}

WheelChoices WheelPanel::Choices() const {
  WheelChoices choices;
  choices.rings = rings_->value();
  choices.orientation = {static_cast<velmora::WheelZero>(zero_->currentIndex()), !counterClockwise_->isChecked()};
  if (dateRing_->isChecked()) choices.dateRingYear = dateYear_->value();
  choices.dateRingOffset = sunZero_->value();
  if (planets_->isChecked()) choices.planets = {planetDay_, atChosenPivot_->isChecked(), heliocentric_->isChecked()};
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const auto place = static_cast<std::size_t>(figure);
    if (shown_[place]->isChecked()) choices.turns[place] = turns_[place]->value();
  }
  return choices;
}

void WheelPanel::SetChoices(const WheelChoices& choices) {
  const QSignalBlocker quietRings(rings_), quietZero(zero_), quietDirection(counterClockwise_), quietRing(dateRing_),
      quietYear(dateYear_), quietSun(sunZero_), quietPlanets(planets_), quietPivot(atChosenPivot_),
      quietHelio(heliocentric_);
  rings_->setValue(choices.rings);
  zero_->setCurrentIndex(static_cast<int>(choices.orientation.zero));
  counterClockwise_->setChecked(!choices.orientation.clockwise);
  if (choices.dateRingYear) dateYear_->setValue(*choices.dateRingYear);
  dateRing_->setChecked(choices.dateRingYear.has_value());
  sunZero_->setValue(choices.dateRingOffset);
  planets_->setChecked(choices.planets.has_value());
  if (choices.planets) {
    planetDay_ = choices.planets->day;
    atChosenPivot_->setChecked(choices.planets->atChosenPivot);
    heliocentric_->setChecked(choices.planets->heliocentric);
  }
  for (const velmora::ArmFigure figure : velmora::kArmFigures) {
    const auto place = static_cast<std::size_t>(figure);
    const QSignalBlocker quietShown(shown_[place]), quietTurn(turns_[place]);
    if (const std::optional<double> turn = choices.turns[place]) turns_[place]->setValue(*turn);
    shown_[place]->setChecked(choices.turns[place].has_value());
  }
  ShowPlanetDay();
}

void WheelPanel::ShowPlanetDay() {
  // While the ring follows the chart's chosen pivot, the day field shows the pivot's day,
  // which the ring is drawn for, and is not typed into.
  const std::optional<std::chrono::sys_days> pivotDay =
      planets_->isChecked() && atChosenPivot_->isChecked() ? client_.ChosenPivotDay() : std::nullopt;
  planetDayEdit_->setReadOnly(pivotDay.has_value());
  planetDayEdit_->setToolTip(pivotDay ? "The chart's chosen pivot's day, which the planet ring shows"
                                      : "The planet ring's day, as 2024.0117");
  planetDayEdit_->setText(QString::fromStdString(velmora::DateTextOfDay(pivotDay.value_or(planetDay_), client_.DateSeparator())));
}

void WheelPanel::ReadPlanetDay() {
  if (planetDayEdit_->isReadOnly()) return;  // the pivot's day, not typed
  const QString typed = planetDayEdit_->text();
  if (typed == QString::fromStdString(velmora::DateTextOfDay(planetDay_, client_.DateSeparator()))) return;
  const bool read = RunHandler([&] {
    const std::chrono::sys_days day = velmora::DayOfDateText(typed.trimmed().toStdString(), client_.DateSeparator());
    velmora::CheckPlanetsDay(day);
    planetDay_ = day;
  });
  planetDayEdit_->setText(QString::fromStdString(velmora::DateTextOfDay(planetDay_, client_.DateSeparator())));
  if (read && planets_->isChecked()) Announce();
}

void WheelPanel::SetSquareRings(std::int64_t rings) {
  const QSignalBlocker quiet(rings_);
  rings_->setMaximum(static_cast<int>(std::clamp<std::int64_t>(rings, 1, kMostWheelRings)));
  squareRings_->setText(QString("of %1").arg(rings));
  squareRings_->setToolTip(QString("The square has %1 rings: the wheel draws no more").arg(rings));
}

void WheelPanel::ShowArmCells(const QString& rows) {
  armRows_ = rows;
  const QStringList lines = rows.split('\n', Qt::SkipEmptyParts);
  armList_->clear();
  armList_->setColumnCount(lines.isEmpty() ? 0 : static_cast<int>(lines.front().split('\t').size()));
  armList_->setRowCount(lines.isEmpty() ? 0 : static_cast<int>(lines.size() - 1));
  if (!lines.isEmpty()) armList_->setHorizontalHeaderLabels(lines.front().split('\t'));
  for (qsizetype row = 1; row < lines.size(); ++row) {
    const QStringList cells = lines[row].split('\t');
    for (qsizetype col = 0; col < cells.size(); ++col) {
      armList_->setItem(static_cast<int>(row - 1), static_cast<int>(col), new QTableWidgetItem(cells[col]));
    }
  }
  armList_->resizeColumnsToContents();
}
