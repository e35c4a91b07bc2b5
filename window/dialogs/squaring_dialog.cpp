#include "dialogs/squaring_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "engine/ephemeris.h"
#include "dialogs/row_table.h"
#include "support/handler_guard.h"
#include "support/remembered_geometry.h"
#include "support/settings.h"

namespace {

const std::pair<const char*, const char*> kCalendars[] = {
    {"calendar", "Calendar days"},
    {"weekdays", "Weekdays"},
    {"us-equities", "US equity trading days"},
};
// The counts in degrees of a body's longitude, offered after the calendars as "degrees:Sun".
constexpr const char* kDegreesOf = "degrees:";

QStringList TextsOf(const velmora::SquaringRow& row, char decimalSeparator) {
  QStringList texts;
  for (const std::string& text : velmora::SquaringRowTexts(row, decimalSeparator)) texts << QString::fromStdString(text);
  return texts;
}

}  // namespace

SquaringDialog::SquaringDialog(char decimalSeparator, QWidget* parent)
    : QDialog(parent),
      decimalSeparator_(decimalSeparator),
      price_(new QLineEdit(this)),
      date_(new QLineEdit(this)),
      calendar_(new QComboBox(this)),
      horizon_(new QSpinBox(this)),
      orb_(new QLineEdit("0", this)),
      table_(new QTableView(this)),
      model_(new SquaringTableModel({"Date", "Count", "Ring", "Angle", "Aspect"},
                                    [decimalSeparator](const velmora::SquaringRow& row) { return TextsOf(row, decimalSeparator); },
                                    this)),
      summary_(new QLabel(this)),
      note_(new QLabel(this)) {
  setWindowTitle("Squaring");
  setModal(false);
  price_->setObjectName("pivotPrice");
  date_->setObjectName("pivotDate");
  orb_->setObjectName("orb");
  price_->setToolTip("The pivot price: its cell's angle is the one the counts are compared with");
  date_->setToolTip("The pivot date, as 2024.0117: count 1 is the first day after it");
  for (const auto& [name, caption] : kCalendars) calendar_->addItem(caption, QString(name));
  calendar_->insertSeparator(calendar_->count());
  for (const velmora::Body body : velmora::kBodies) {
    const QString name = QString::fromUtf8(velmora::BodyName(body).data());
    calendar_->addItem("Degrees of " + name, kDegreesOf + name);
  }
  calendar_->setToolTip("What is counted from the pivot: every day, Monday to Friday, the US equity market's days, or "
                        "the degrees a body's longitude has moved from its place at 0h UT of the pivot day");
  horizon_->setRange(1, static_cast<int>(velmora::kLongestSquaringHorizon));
  horizon_->setValue(365);
  horizon_->setSuffix(" days");
  horizon_->setToolTip("How many days (or degrees) after the pivot are counted");
  connect(calendar_, &QComboBox::currentIndexChanged, this,
          [this] { horizon_->setSuffix(CountsDegrees() ? " degrees" : " days"); });
  orb_->setToolTip("How far from an aspect a count's angle may lie, in degrees (0: exactly)");
  auto* aspectRow = new QHBoxLayout;
  for (std::size_t i = 0; i < kAspects.size(); ++i) {
    aspects_[i] = new QCheckBox(QString::number(kAspects[i]), this);
    aspects_[i]->setChecked(kAspects[i] % 90 == 0);
    aspectRow->addWidget(aspects_[i]);
  }
  auto* fields = new QFormLayout;
  fields->addRow("Pivot &price:", price_);
  fields->addRow("Pivot &date:", date_);
  fields->addRow("Co&unt:", calendar_);
  fields->addRow("&Horizon:", horizon_);
  fields->addRow("Aspects:", aspectRow);
  fields->addRow("&Orb (degrees):", orb_);
  table_->setModel(model_);
  MakeRowTable(table_);
  auto* compute = new QPushButton("&Compute", this);
  compute->setDefault(true);
  compute->setObjectName("compute");
  auto* copy = new QPushButton("Cop&y", this);
  copy->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(compute);
  buttons->addWidget(copy);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(table_);
  layout->addWidget(note_);
  layout->addLayout(buttons);
  connect(compute, &QPushButton::clicked, this, [this] { RunHandler([this] { Compute(); }); });
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SquaringDialog::ChooseRow);
  resize(460, 560);
  RememberGeometry(this, "squaring");
}

void SquaringDialog::SetPivot(const QString& price, const QString& date) {
  if (price_->text() == price && date_->text() == date) return;
  price_->setText(price);
  date_->setText(date);
  // The rows and the title are those of the pivot computed: never under another's fields.
  model_->SetRows({});
  summary_->clear();
  note_->clear();
  setWindowTitle("Squaring");
}

void SquaringDialog::SetPriceMap(const std::optional<PriceMapTexts>& map) { map_ = map; }

void SquaringDialog::SetTradingDays(const std::optional<TradingDaysTexts>& days) {
  holidays_ = days ? days->holidays : QStringList();
  const int index = calendar_->findData(days ? days->calendar : QString("calendar"));
  if (index >= 0) calendar_->setCurrentIndex(index);
}

void SquaringDialog::SetNote(const QString& note) { note_->setText(note); }

QString SquaringDialog::Note() const { return note_->text(); }

void SquaringDialog::Compute() {
  const PriceMapTexts map = map_.value_or(PriceMapTexts{"1", "1"});
  const velmora::ExactRatio number = PriceMapOf(map, decimalSeparator_).NumberOnSquare(price_->text().toStdString());
  velmora::SquaringQuery query;
  query.priceCell = static_cast<std::uint64_t>(velmora::NearestWhole(number));
  query.pivot = velmora::DayOfDateText(date_->text().toStdString(), decimalSeparator_);
  query.horizon = horizon_->value();
  for (std::size_t i = 0; i < kAspects.size(); ++i) {
    if (aspects_[i]->isChecked()) query.aspects.push_back(velmora::ReadAspect(std::to_string(kAspects[i])));
  }
  std::string orb = orb_->text().toStdString();
  std::replace(orb.begin(), orb.end(), decimalSeparator_, '.');
  query.orb = velmora::ReadOrb(orb);
  const QString counted = calendar_->currentData().toString();
  if (CountsDegrees()) {
    const velmora::Body body = velmora::BodyNamed(counted.mid(static_cast<qsizetype>(std::strlen(kDegreesOf))).toStdString());
    model_->SetRows(velmora::SquaringRowsInDegrees(query, body));
  } else {
    model_->SetRows(velmora::SquaringRows(query, TradingCalendarOf(TradingDaysTexts{counted, {}, holidays_})));
  }
  table_->resizeColumnsToContents();
  note_->clear();
  summary_->setText(QString("%1 of %2 counts; %3 at cell %4")
                        .arg(Rows().size())
                        .arg(query.horizon)
                        .arg(price_->text())
                        .arg(static_cast<qulonglong>(query.priceCell)));
  setWindowTitle(QString("Squaring %1 from %2").arg(price_->text(), date_->text()));
}

bool SquaringDialog::CountsDegrees() const { return calendar_->currentData().toString().startsWith(kDegreesOf); }

void SquaringDialog::ChooseRow() {
  const QModelIndexList chosen = table_->selectionModel()->selectedRows();
  if (chosen.isEmpty()) return;
  const velmora::SquaringRow& row = Rows()[static_cast<std::size_t>(chosen.front().row())];
  emit RowChosen(row.count, row.date);
}

const std::vector<velmora::SquaringRow>& SquaringDialog::Rows() const { return model_->Rows(); }

QString SquaringDialog::TableText() const {
  return QString::fromStdString(velmora::SquaringTableText(Rows(), decimalSeparator_));
}
