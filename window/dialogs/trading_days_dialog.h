#pragma once
// Tools > Trading days: whether Dates steps one trading day a number instead of one day or
// week, the calendar it counts and a holiday file of the user's own closures.

#include <QDialog>
#include <optional>

#include "document/workspace.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TradingDaysDialog : public QDialog {
  Q_OBJECT

 public:
  TradingDaysDialog(const std::optional<TradingDaysTexts>& days, QWidget* parent);

  // None when Dates steps by calendar days.
  std::optional<TradingDaysTexts> Days() const;

  // Reads a holiday file; a file that cannot be read or holds a line that is no date is
  // reported and changes nothing.
  void ReadHolidays(const QString& path);

 private:
  void ShowHolidays();

  QCheckBox* on_;
  QComboBox* calendar_;
  QLabel* holidaysNote_;
  TradingDaysTexts days_;
};
