#include "dialogs/levels_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/row_table.h"
#include "engine/error.h"
#include "engine/numeric_text.h"
#include "engine/price_rotation.h"
#include "support/remembered_geometry.h"
#include "support/settings.h"

LevelsDialog::LevelsDialog(char decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator_(decimalSeparator) {
  setWindowTitle("Levels");
  setModal(false);
  price_ = new QLineEdit(this);
  step_ = new QLineEdit("45", this);
  count_ = new QLineEdit("8", this);
  auto* fields = new QFormLayout;
  fields->addRow("Price:", price_);
  fields->addRow("Step (degrees):", step_);
  fields->addRow("Steps each way:", count_);
  table_ = new QTableWidget(0, 3, this);
  table_->setHorizontalHeaderLabels({"Angle", "Level", "Nearest"});
  MakeRowTable(table_);
  problem_ = new QLabel(this);
  note_ = new QLabel(this);
  auto* copy = new QPushButton("Copy", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(table_);
  layout->addWidget(problem_);
  layout->addWidget(note_);
  layout->addWidget(copy, 0, Qt::AlignRight);
  for (QLineEdit* field : {price_, step_, count_}) connect(field, &QLineEdit::textChanged, this, &LevelsDialog::Recompute);
  connect(table_, &QTableWidget::itemSelectionChanged, this, &LevelsDialog::ChooseRow);
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
  resize(360, 480);
  RememberGeometry(this, "levels");
}

void LevelsDialog::SetPrice(const QString& price) { price_->setText(price); }

void LevelsDialog::SetPriceMap(const std::optional<velmora::PriceMap>& map) {
  map_ = map;
  Recompute();
}

void LevelsDialog::SetNote(const QString& note) { note_->setText(note); }

void LevelsDialog::Recompute() {
  table_->setRowCount(0);
  problem_->clear();
  note_->clear();
  setWindowTitle(price_->text().isEmpty() ? QString("Levels") : QString("Levels of %1").arg(price_->text()));
  try {
    const std::string typed = price_->text().toStdString();
    const velmora::Real step = velmora::TextToReal(step_->text().toStdString(), decimalSeparator_);
    const int count = velmora::LevelCount(count_->text().toStdString());
    // On a map each level is the number of the price it turns to.
    const std::vector<velmora::Level> levels =
        map_ ? velmora::LevelsOnMap(*map_, typed, step, count)
             : velmora::PriceLevels(velmora::TextToReal(typed, decimalSeparator_), step, count);
    const auto text = [this](velmora::Real value) {
      return QString::fromStdString(velmora::RealToText(value, decimalSeparator_));
    };
    table_->setRowCount(static_cast<int>(levels.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
      const velmora::Level& level = levels[static_cast<std::size_t>(row)];
      table_->setItem(row, 0, new QTableWidgetItem(text(level.angle)));
      table_->setItem(row, 1, new QTableWidgetItem(map_ ? QString::fromStdString(map_->PriceOfReal(level.price))
                                                         : text(level.price)));
      // The row's number for ChooseRow, kept beside the text it shows; "-" off the square.
      const std::optional<velmora::Real> nearest = velmora::NearestCellOf(level.price);
      auto* nearestItem = new QTableWidgetItem(nearest ? text(*nearest) : QString("-"));
      if (nearest) nearestItem->setData(Qt::UserRole, static_cast<qulonglong>(*nearest));
      table_->setItem(row, 2, nearestItem);
    }
    table_->resizeColumnsToContents();
  } catch (const velmora::Error& error) {
    // Typing goes through texts that do not read yet: said here, not in an error box.
    problem_->setText(QString::fromStdString(velmora::ReportText(error.what())));
  }
}

void LevelsDialog::ChooseRow() {
  const QList<QTableWidgetItem*> chosen = table_->selectedItems();
  if (chosen.isEmpty()) return;
  const QVariant number = table_->item(chosen.front()->row(), 2)->data(Qt::UserRole);
  if (!number.isValid()) return;
  emit NumberChosen(number.toULongLong());
  emit LevelChosen(table_->item(chosen.front()->row(), 0)->text(), number.toULongLong());
}

QString LevelsDialog::TableText() const {
  QString text = "angle\tlevel\tnearest\n";
  for (int row = 0; row < table_->rowCount(); ++row) {
    for (int col = 0; col < 3; ++col) text += table_->item(row, col)->text() + (col < 2 ? "\t" : "\n");
  }
  return text;
}
