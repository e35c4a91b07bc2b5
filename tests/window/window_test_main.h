#pragma once
// main() for a window test: the program's own application object (which reports errors),
// with a recorder in place of the message box, and the C locale for numbers.

#include <QLocale>
#include <QStringList>
#include <QTest>

#include "application.h"

// What the application object would have shown, in order.
inline QStringList& RecordedReports() {
  static QStringList reports;
  return reports;
}

// Lets queued reports through and returns them, emptying the record.
inline QStringList TakeReports() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  QStringList reports = RecordedReports();
  RecordedReports().clear();
  return reports;
}

#define VELMORA_WINDOW_TEST_MAIN(TestClass)                                   \
  int main(int argc, char** argv) {                                           \
    QLocale::setDefault(QLocale::c());                                        \
    Application app(argc, argv);                                              \
    app.SetReporter([](const QString& caption, const QString& text) {         \
      QCOMPARE_EQ(caption, QCoreApplication::applicationName());              \
      RecordedReports().append(text);                                         \
    });                                                                       \
    TestClass test;                                                           \
    return QTest::qExec(&test, argc, argv);                                   \
  }
