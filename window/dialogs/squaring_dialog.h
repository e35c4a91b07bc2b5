#pragma once
// Tools > Squaring: the days after a pivot whose count, read as a number on the square,
// stands at an aspect to the pivot price's angle. A window beside the main one (not
// modal): pivot price and date, what is counted (calendar or trading days, or the
// degrees a body has moved), horizon, aspects and orb, and the table of matching counts. Compute fills the table (a problem is one error box and leaves the
// table as it was); choosing a row asks the main window to frame its cell; Copy puts the
// table on the clipboard as tab-separated rows.

#include <QDialog>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/price_map.h"
#include "dialogs/row_table.h"
#include "engine/squaring.h"
#include "document/workspace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

class SquaringDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SquaringDialog(char decimalSeparator, QWidget* parent = nullptr);

  // The pivot as the window offers it: a price and a date text. A new pivot clears the
  // rows and the title of the last Compute.
  void SetPivot(const QString& price, const QString& date);
  // The pivot price is read on the map where there is one (default start 1, increment 1).
  void SetPriceMap(const std::optional<PriceMapTexts>& map);
  // The window's trading days (Tools > Trading days): their calendar is chosen, and the
  // user's own closures join every calendar's; none chooses calendar days.
  void SetTradingDays(const std::optional<TradingDaysTexts>& days);
  // A line under the table about the chosen row (empty for none).
  void SetNote(const QString& note);
  QString Note() const;

  // Reads the fields and fills the table; raises the Error of a field that does not read,
  // with the table unchanged.
  void Compute();
  QTableView* Table() const { return table_; }
  const std::vector<velmora::SquaringRow>& Rows() const;
  QString TableText() const;

  // The aspects offered as check boxes.
  static constexpr std::array<int, 8> kAspects = {0, 45, 90, 120, 180, 240, 270, 315};

 signals:
  // The count and date of a chosen row.
  void RowChosen(std::int64_t count, std::chrono::sys_days date);

 private:
  void ChooseRow();
  // Whether the counts are a body's degrees rather than days.
  bool CountsDegrees() const;

  char decimalSeparator_;
  QLineEdit* price_;
  QLineEdit* date_;
  QComboBox* calendar_;
  QSpinBox* horizon_;
  std::array<QCheckBox*, kAspects.size()> aspects_{};
  QLineEdit* orb_;
  QTableView* table_;
  // The table's rows: a horizon of 100,000 days at a wide orb gives as many.
  using SquaringTableModel = RowTableModel<velmora::SquaringRow>;
  SquaringTableModel* model_;
  QLabel* summary_;
  QLabel* note_;
  std::optional<PriceMapTexts> map_;
  QStringList holidays_;
};
