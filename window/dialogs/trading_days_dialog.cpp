#include "dialogs/trading_days_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "engine/error.h"
#include "support/handler_guard.h"

namespace {

// The calendars as the command line names them, with what the user reads.
const std::pair<const char*, const char*> kCalendars[] = {
    {"weekdays", "Weekdays (Monday to Friday)"},
    {"us-equities", "US equities (from 1971, less the market's holidays and closures)"},
    {"calendar", "Every day"},
};

}  // namespace

TradingDaysDialog::TradingDaysDialog(const std::optional<TradingDaysTexts>& days, QWidget* parent)
    : QDialog(parent),
      on_(new QCheckBox("&Dates steps one trading day a number", this)),
      calendar_(new QComboBox(this)),
      holidaysNote_(new QLabel(this)),
      days_(days.value_or(TradingDaysTexts{})) {
  setWindowTitle("Trading days");
  on_->setChecked(days.has_value());
  on_->setToolTip("Dates shows the 1st date in the centre and the trading days after it, one a spiral number");
  for (const auto& [name, caption] : kCalendars) calendar_->addItem(caption, QString(name));
  calendar_->setCurrentIndex(std::max(0, calendar_->findData(days_.calendar)));
  auto* choose = new QPushButton("&Holiday file...", this);
  choose->setAutoDefault(false);
  choose->setToolTip("A text file of closures of your own: one date a line (2024-03-04 or 2024.0304), # comments");
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, "Holiday file", {}, "Text files (*.txt);;All files (*)");
    if (!path.isEmpty()) ReadHolidays(path);
  });
  auto* none = new QPushButton("&No file", this);
  none->setAutoDefault(false);
  connect(none, &QPushButton::clicked, this, [this] {
    days_.holidayFile.clear();
    days_.holidays.clear();
    ShowHolidays();
  });
  auto* holidayRow = new QHBoxLayout;
  holidayRow->addWidget(holidaysNote_, 1);
  holidayRow->addWidget(choose);
  holidayRow->addWidget(none);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TradingDaysDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TradingDaysDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(on_);
  layout->addRow("&Calendar:", calendar_);
  layout->addRow("Holidays:", holidayRow);
  layout->addRow(buttons);
  ShowHolidays();
}

std::optional<TradingDaysTexts> TradingDaysDialog::Days() const {
  if (!on_->isChecked()) return std::nullopt;
  TradingDaysTexts days = days_;
  days.calendar = calendar_->currentData().toString();
  return days;
}

void TradingDaysDialog::ReadHolidays(const QString& path) {
  RunHandler([&] {
    const QString name = QFileInfo(path).fileName();
    const std::vector<std::chrono::sys_days> closures =
        velmora::ReadHolidayFileAt(QFile::encodeName(path).toStdString(), name.toStdString());
    days_.holidayFile = name;
    days_.holidays.clear();
    for (const std::chrono::sys_days day : closures) {
      const std::chrono::year_month_day date{day};
      days_.holidays.append(QString("%1-%2-%3")
                                .arg(static_cast<int>(date.year()), 4, 10, QChar('0'))
                                .arg(static_cast<unsigned>(date.month()), 2, 10, QChar('0'))
                                .arg(static_cast<unsigned>(date.day()), 2, 10, QChar('0')));
    }
    ShowHolidays();
  });
}

void TradingDaysDialog::ShowHolidays() {
  holidaysNote_->setText(days_.holidayFile.isEmpty()
                             ? QString("none of your own")
                             : QString("%1 (%2 %3)")
                                   .arg(days_.holidayFile)
                                   .arg(days_.holidays.size())
                                   .arg(days_.holidays.size() == 1 ? "closure" : "closures"));
}
