#pragma once
// Tools > Price map: the start, increment and notation of the map that Prices relabels
// the square with, and "Centre on price", which makes a typed price the centre's price
// (and offers the usual scale for a price typed with many digits or few before the point).

#include <QDialog>
#include <optional>

#include "document/workspace.h"

class QComboBox;
class QLineEdit;

class PriceMapDialog : public QDialog {
  Q_OBJECT

 public:
  PriceMapDialog(const std::optional<PriceMapTexts>& map, char decimalSeparator, QWidget* parent);

  PriceMapTexts Map() const;

  // Makes the typed price the start, so that it stands in the centre cell, the increment
  // unchanged; where SuggestScale has a scale for it, asks first whether to use that
  // instead (start and increment both the suggested increment).
  void CentreOnPrice();

  // OK keeps the dialog open, with one error box, while the map cannot be read.
  void accept() override;

 private:
  char decimalSeparator_;
  QLineEdit* start_;
  QLineEdit* increment_;
  QComboBox* notation_;
  QLineEdit* centrePrice_;
};
