#pragma once
// Tools > Scan markets: the rows velmora-cli scan prints for a folder of price files (the
// levels and days of each market's last high and low pivot by a rule, within a percentage
// of its last close and a number of days after its last bar), nearest first, in a window
// beside the main one. Scan reads the fields (one that does not read is one error box,
// the table left as it was); files that do not read are said once, under the table.
// Double-clicking a row (or Return on it) opens that market's chart.

#include <QDialog>
#include <vector>

#include "dialogs/row_table.h"
#include "engine/market_scan.h"

class QLabel;
class QLineEdit;
class QTableView;

class ScanDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ScanDialog(QWidget* parent = nullptr);

  // The folder and the pivot rule offered.
  void SetFolder(const QString& folder);
  void SetRule(const QString& rule);
  // Reads the fields and scans; raises the Error of a field that does not read.
  void Scan();
  QTableView* Table() const { return table_; }
  const std::vector<velmora::ScanRow>& Rows() const { return model_->Rows(); }
  QString Summary() const;

 signals:
  // A row's file, to open on the chart.
  void FileChosen(const QString& path);

 private:
  void ChooseFolder();

  QLineEdit* folder_;
  QLineEdit* rule_;
  QLineEdit* within_;
  QLineEdit* days_;
  QTableView* table_;
  RowTableModel<velmora::ScanRow>* model_;
  QLabel* summary_;
  std::vector<std::string> files_;  // those last scanned, which the rows name by number
};
