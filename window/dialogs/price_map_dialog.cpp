#include "dialogs/price_map_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>

#include "engine/cell_matrix.h"
#include "support/handler_guard.h"

namespace {

// The notations in the order of PriceNotation.
const QStringList kNotations = {"Decimal", "32nds (99-03)", "64ths (99-03+)", "128ths (99-032)"};

}  // namespace

PriceMapDialog::PriceMapDialog(const std::optional<PriceMapTexts>& map, char decimalSeparator, std::int32_t squareSize,
                               QWidget* parent)
    : QDialog(parent),
      decimalSeparator_(decimalSeparator),
      squareSize_(squareSize),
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
  centrePrice_->installEventFilter(this);  // Enter there centres, rather than pressing OK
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
      OfferSquareFor(price, std::stoull(scale->number));
      return;
    }
  }
  start_->setText(price);
  squareSizeChosen_.reset();
}

void PriceMapDialog::OfferSquareFor(const QString& price, std::uint64_t number) {
  squareSizeChosen_.reset();
  const auto last = static_cast<std::uint64_t>(squareSize_) * static_cast<std::uint64_t>(squareSize_);
  if (number <= last) return;
  auto side = static_cast<std::uint64_t>(std::ceil(std::sqrt(static_cast<double>(number))));
  while (side * side < number) ++side;  // the square root of a double may fall short
  if (side % 2 == 0) ++side;            // an odd side keeps number 1 in the centre
  if (side > static_cast<std::uint64_t>(velmora::kLargestSquareSize)) {
    QMessageBox::warning(this, "Scale the price",
                         QString("At number %1, %2 needs a square of %3 cells a side, larger than the largest (%4): "
                                 "it will not be on the square.")
                             .arg(number)
                             .arg(price)
                             .arg(side)
                             .arg(velmora::kLargestSquareSize));
    return;
  }
  const QString question = QString("At number %1, %2 lies off the %3 x %3 square, whose last number is %4.\n\nMake the "
                                   "square %5 x %5, the smallest that holds it?")
                               .arg(number)
                               .arg(price)
                               .arg(squareSize_)
                               .arg(last)
                               .arg(side);
  if (QMessageBox::question(this, "Scale the price", question) == QMessageBox::Yes) {
    squareSizeChosen_ = static_cast<std::int32_t>(side);
  }
}

bool PriceMapDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centrePrice_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CentreOnPrice();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PriceMapDialog::accept() {
  if (RunHandler([this] { PriceMapOf(Map(), decimalSeparator_); })) {
    QDialog::accept();
  }
}
