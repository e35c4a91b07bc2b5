#pragma once
// The levels of a price around the square: a window beside the main one (not modal) with
// the price, the step in degrees and the count of steps each way, and a table of angle,
// level and the nearest whole number. Choosing a row asks the main window to show that
// number's cell; Copy puts the table on the clipboard as tab-separated rows. Its title
// names the price it was made from.

#include <QDialog>
#include <cstdint>
#include <optional>

#include "engine/price_map.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class LevelsDialog : public QDialog {
  Q_OBJECT

 public:
  // Prices are read and written with the user's decimal separator.
  explicit LevelsDialog(char decimalSeparator, QWidget* parent = nullptr);

  void SetPrice(const QString& price);
  // On a price map the price counted in increments from zero is turned, and each level
  // written as a price of the map with its nearest cell; without one the price itself.
  void SetPriceMap(const std::optional<velmora::PriceMap>& map);
  // A line under the table about the chosen row (empty for none).
  void SetNote(const QString& note);
  QTableWidget* Table() const { return table_; }
  // The table as "angle<TAB>level<TAB>nearest" lines under a line of those names, each
  // ending in "\n".
  QString TableText() const;

 signals:
  // The whole number of a chosen row, and the row's angle as the table writes it.
  void NumberChosen(std::uint64_t number);
  void LevelChosen(const QString& angle, std::uint64_t number);

 private:
  void Recompute();
  void ChooseRow();

  QLineEdit* price_;
  QLineEdit* step_;
  QLineEdit* count_;
  QTableWidget* table_;
  QLabel* problem_;  // why the table is empty, when the fields do not read
  QLabel* note_;
  char decimalSeparator_;
  std::optional<velmora::PriceMap> map_;
};
