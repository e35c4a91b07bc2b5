#pragma once
// The application object: the one place where errors reach the user (it installs itself
// as the handlers' reporter), in a message box
// with the stop icon, one OK button and the application's name as caption (and the
// field's name, for an error in what a field holds); the program
// goes on running. Reports are queued and shown one at a time from the main event loop:
// never inside a paint, never a box inside another box's event loop, and a report
// identical to one waiting or on screen is merged into it.

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <string_view>

#include "support/handler_guard.h"

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  // The name an error box is titled with, as the window and the README spell it (not the
  // executable's, "velmora", which Qt would take).
  static constexpr const char* kName = "Velmora";

  using ErrorPlace = ::ErrorPlace;

  // Queues the report of an error message (the full stop is added here).
  void ReportError(std::string_view message, const ErrorPlace& place = {});

  // Shows a report and returns when the user has closed it; the default is
  // ShowMessageBox. Tests put a recorder here.
  using Reporter = std::function<void(const QString& caption, const QString& text)>;
  void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // The error box: stop icon, one OK button; returns when it is closed. A long message is
  // wrapped anywhere within the screen's width; past a few hundred characters its middle
  // gives way to an ellipsis, and the whole message is under "Show Details...".
  static void ShowMessageBox(const QString& caption, const QString& text);

  static Application* Instance() { return static_cast<Application*>(QCoreApplication::instance()); }

 private:
  void ShowWaitingReports();

  struct Report {
    QString caption;
    QString text;
    QPointer<QLineEdit> edit;
  };

  Reporter reporter_;
  QList<Report> waiting_;  // the report on screen first, then those waiting their turn
  bool showing_ = false;
};
