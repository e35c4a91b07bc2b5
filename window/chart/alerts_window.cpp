/*
 * Builds a window that stays open beside the others and appends each batch of fired alerts to its
 * list.
 */
#include "chart/alerts_window.h"

#include <QDateTime>
#include <QListWidget>
#include <QVBoxLayout>

#include "support/remembered_geometry.h"

AlertsWindow::AlertsWindow(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle("Alerts fired");
  setModal(false);
  list_->setObjectName("alertsFired");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  resize(520, 300);
  RememberGeometry(this, "alertsWindow");
}

void AlertsWindow::Add(const QStringList& fired) {
  // Read once, so alerts fired together show the same minute.
  const QString now = QDateTime::currentDateTime().toString("yyyy.MMdd HH:mm");
  for (const QString& alert : fired) list_->addItem(now + "  " + alert);
  list_->scrollToBottom();
}
