#pragma once
// Tools > Price map: the start, increment and notation of the map that Prices relabels
// the square with, and "Centre on price", which makes a typed price the centre's price
// (and offers the usual scale for a price typed with many digits or few before the point,
// with the square that scale needs). Enter in the price's field centres.

#include <QDialog>
#include <cstdint>
#include <optional>

#include "document/workspace.h"

class QComboBox;
class QLineEdit;

class PriceMapDialog : public QDialog {
  Q_OBJECT

 public:
  // squareSize: the side of the square the map's prices will label.
  PriceMapDialog(const std::optional<PriceMapTexts>& map, char decimalSeparator, std::int32_t squareSize,
                 QWidget* parent);

  PriceMapTexts Map() const;
  // The square the user agreed to for a scaled price that lies off the present one.
  std::optional<std::int32_t> SquareSizeChosen() const { return squareSizeChosen_; }

  // Makes the typed price the start, so that it stands in the centre cell, the increment
  // unchanged; where SuggestScale has a scale for it, asks first whether to use that
  // instead (start and increment both the suggested increment), and where the scaled
  // price's number lies off the square, whether to take the smallest square that holds it.
  void CentreOnPrice();

  // OK keeps the dialog open, with one error box, while the map cannot be read.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Offers the smallest odd square that holds spiral number `number` of price.
  void OfferSquareFor(const QString& price, std::uint64_t number);

  char decimalSeparator_;
  std::int32_t squareSize_;
  std::optional<std::int32_t> squareSizeChosen_;
  QLineEdit* start_;
  QLineEdit* increment_;
  QComboBox* notation_;
  QLineEdit* centrePrice_;
};
