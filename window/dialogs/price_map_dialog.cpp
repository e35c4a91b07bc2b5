#include "dialogs/price_map_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "support/handler_guard.h"

namespace {

// The notations in the order of PriceNotation.
const QStringList kNotations = {"Decimal", "32nds (99-03)", "64ths (99-03+)", "128ths (99-032)"};

}  // namespace

PriceMapDialog::PriceMapDialog(const std::optional<PriceMapTexts>& map, char decimalSeparator, QWidget* parent)
    : QDialog(parent),
      decimalSeparator_(decimalSeparator),
      start_(new QLineEdit(map ? map->start : QString("1"), this)),
      increment_(new QLineEdit(map ? map->increment : QString("1"), this)),
      notation_(new QComboBox(this)),
      centrePrice_(new QLineEdit(this)) {
  setWindowTitle("Price map");
  notation_->addItems(kNotations);
  notation_->setCurrentIndex(map ? static_cast<int>(map->notation) : 0);
  start_->setToolTip("The price of the centre cell, spiral number 1: decimals (1.0850) or ticks (99-03+)");
  increment_->setToolTip("The price step from one spiral number to the next, either sign: 0.0001, 0.25, 0-01 (1/32)");
  notation_->setToolTip("How the prices are written: in decimals, or in ticks of a 32nd, 64th or 128th");
  centrePrice_->setToolTip("A price to put in the centre cell: it becomes the start, the increment stays");
  auto* centre = new QPushButton("&Centre", this);
  centre->setAutoDefault(false);
  connect(centre, &QPushButton::clicked, this, &PriceMapDialog::CentreOnPrice);
  auto* centreRow = new QHBoxLayout;
  centreRow->addWidget(centrePrice_);
  centreRow->addWidget(centre);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &PriceMapDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PriceMapDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow("&Start:", start_);
  layout->addRow("&Increment:", increment_);
  layout->addRow("&Notation:", notation_);
  auto* centreLabel = new QLabel("Centre on &price:", this);
  centreLabel->setBuddy(centrePrice_);
  layout->addRow(centreLabel, centreRow);
  layout->addRow(buttons);
}

PriceMapTexts PriceMapDialog::Map() const {
  return {start_->text(), increment_->text(), static_cast<velmora::PriceNotation>(notation_->currentIndex())};
}

void PriceMapDialog::CentreOnPrice() {
  const QString price = centrePrice_->text();
  if (const std::optional<velmora::ScaleSuggestion> scale = velmora::SuggestScale(price.toStdString(), decimalSeparator_)) {
    const QString increment = QString::fromStdString(scale->increment);
    const QString question =
        QString("%1 has %4. Traders commonly put such a price on the square as a larger number: with an "
                "increment of %2 (a unit of its last decimal, moved by powers of ten until the price stands from 100 "
                "to 100,000) and a start of %2, %1 stands at number %3.\n\nUse that scale? (No centres %1 with the "
                "increment unchanged.)")
            .arg(price, increment, QString::fromStdString(scale->number), QString::fromStdString(scale->reason));
    if (QMessageBox::question(this, "Scale the price", question) == QMessageBox::Yes) {
      start_->setText(increment);
      increment_->setText(increment);
      return;
    }
  }
  start_->setText(price);
}

void PriceMapDialog::accept() {
  if (RunHandler([this] { PriceMapOf(Map(), decimalSeparator_); })) {
    QDialog::accept();
  }
}
