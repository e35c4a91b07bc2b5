#pragma once
// The application object: the one place where errors reach the user. An Error (or any
// other exception) that escapes an event handler ends that handler and is reported in a
// message box with the stop icon, one OK button and the application's name as caption;
// the program goes on running. Reports are queued, so a box never opens inside a paint,
// and a report identical to one already waiting or on screen is not shown twice.

#include <QApplication>
#include <QString>
#include <functional>
#include <string_view>

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Queues the report of an error message (the full stop is added here).
  void ReportError(std::string_view message);

  // Shows a report; the default is ShowMessageBox. Tests put a recorder here.
  using Reporter = std::function<void(const QString& caption, const QString& text)>;
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // The error box: stop icon, one OK button; returns when it is closed.
  static void ShowMessageBox(const QString& caption, const QString& text);

  static Application* Instance() { return static_cast<Application*>(QCoreApplication::instance()); }

 private:
  void ShowReport(const QString& text);

  Reporter reporter_;
  QStringList waiting_;  // queued or on screen
};
