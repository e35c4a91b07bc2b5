/*
 * Turns exceptions that escape event handlers into queued reports, each shown by whichever
 * reporter is set.
 */
#include "application.h"

#include <QMessageBox>
#include <exception>

#include "error.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv), reporter_(ShowMessageBox) {}

void Application::ShowMessageBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
  // True marks the event as handled, so Qt does not pass it on to a parent.
  return true;
}

void Application::ReportError(std::string_view message) {
  const QString text = QString::fromStdString(velmora::ReportText(message));
  if (waiting_.contains(text)) return;
  waiting_.append(text);
  QMetaObject::invokeMethod(this, [this, text] { ShowReport(text); }, Qt::QueuedConnection);
}

void Application::ShowReport(const QString& text) {
  reporter_(applicationName(), text);
  // Removed only once the reporter returns, so a repeat raised while the box is open is dropped.
  waiting_.removeOne(text);
}
