#pragma once
// View > Alerts fired: the alerts the chart's lines fired this session, newest last, each
// with the bar that reached it and when it fired. A window beside the main one.

#include <QDialog>

class QListWidget;

class AlertsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AlertsWindow(QWidget* parent = nullptr);
  void Add(const QStringList& fired);
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};
