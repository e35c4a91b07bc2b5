#include "dialogs/scan_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/error.h"
#include "support/busy_cursor.h"
#include "support/handler_guard.h"
#include "support/remembered_geometry.h"

ScanDialog::ScanDialog(QWidget* parent)
    : QDialog(parent),
      folder_(new QLineEdit(this)),
      rule_(new QLineEdit("bars:2,2", this)),
      within_(new QLineEdit("2", this)),
      days_(new QLineEdit("30", this)),
      table_(new QTableView(this)),
      model_(new RowTableModel<velmora::ScanRow>({"File", "Tool", "Line", "Price or date", "Distance"},
                                                 [](const velmora::ScanRow& row) {
                                                   // The file by its name: the folder is the one scanned.
                                                   QStringList cells = QString::fromStdString(row.text).split('\t');
                                                   cells[0] = QFileInfo(cells[0]).fileName();
                                                   return cells;
                                                 },
                                                 this)),
      summary_(new QLabel(this)) {
  setWindowTitle("Scan markets");
  setModal(false);
  folder_->setObjectName("folder");
  rule_->setObjectName("rule");
  within_->setObjectName("within");
  days_->setObjectName("days");
  folder_->setToolTip("A folder of price files (.csv, .txt, .tsv, .prn), or one file");
  within_->setToolTip("Price lines this near each market's last close, in percent");
  days_->setToolTip("Days after each market's last bar, the last included");
  auto* choose = new QPushButton("Choo&se...", this);
  choose->setAutoDefault(false);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(choose);
  auto* fields = new QFormLayout;
  auto* folderLabel = new QLabel("&Folder:", this);
  folderLabel->setBuddy(folder_);
  fields->addRow(folderLabel, folderRow);
  fields->addRow("Pivot &rule:", rule_);
  fields->addRow("&Within %:", within_);
  fields->addRow("&Days ahead:", days_);
  table_->setModel(model_);
  MakeRowTable(table_);
  auto* scan = new QPushButton("S&can", this);
  scan->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(scan);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  connect(choose, &QPushButton::clicked, this, &ScanDialog::ChooseFolder);
  connect(scan, &QPushButton::clicked, this, [this] { RunHandler([this] { Scan(); }); });
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit FileChosen(QString::fromStdString(files_.at(Rows()[static_cast<std::size_t>(index.row())].file)));
  });
  resize(900, 600);
  RememberGeometry(this, "scanDialog");
}

void ScanDialog::SetFolder(const QString& folder) { folder_->setText(folder); }
void ScanDialog::SetRule(const QString& rule) { rule_->setText(rule); }

void ScanDialog::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, "Folder of price files", folder_->text());
  if (!folder.isEmpty()) folder_->setText(folder);
}

void ScanDialog::Scan() {
  velmora::ScanRequest request;
  request.rule = velmora::ReadPivotRule(rule_->text().trimmed().toStdString());
  request.withinPercent = velmora::ReadScanPercent(within_->text().trimmed().toStdString());
  request.days = velmora::ReadScanDays(days_->text().trimmed().toStdString());
  const QString folder = folder_->text().trimmed();
  if (folder.isEmpty()) throw velmora::Error("Choose a folder of price files to scan");
  const BusyCursor busy(1);
  std::vector<std::string> files = velmora::ScanFiles({folder.toStdString()});
  velmora::ScanResult result = velmora::ScanMarkets(files, request);
  files_ = std::move(files);
  model_->SetRows(std::move(result.rows));
  QString summary = QString("%1 lines in %2 files").arg(model_->Rows().size()).arg(files_.size() - result.failures.size());
  if (!result.failures.empty()) {
    summary += QString("; %1 did not read: %2").arg(result.failures.size()).arg(QString::fromStdString(result.failures.front()));
    if (result.failures.size() > 1) summary += " ...";
  }
  summary_->setText(summary);
  table_->resizeColumnsToContents();
  summary_->setToolTip(QString::fromStdString([&] {
    std::string all;
    for (const std::string& failure : result.failures) all += failure + '\n';
    return all;
  }()));
}

QString ScanDialog::Summary() const { return summary_->text(); }
