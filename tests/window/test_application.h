#pragma once
// What every window test shares: main() with the program's own application object (which
// reports errors) and a recorder in place of the message box, the C locale for numbers,
// settings kept apart from the user's.

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "main/application.h"
#include "support/settings.h"

// What the application object would have shown, in order.
inline QStringList& RecordedReports() {
  static QStringList reports;
  return reports;
}

// Their captions, in the same order.
inline QStringList& RecordedCaptions() {
  static QStringList captions;
  return captions;
}

// Lets queued reports through and returns them as "caption | text", emptying the record.
inline QStringList TakeCaptionedReports() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  QStringList reports;
  for (qsizetype i = 0; i < RecordedReports().size(); ++i) reports.append(RecordedCaptions()[i] + " | " + RecordedReports()[i]);
  RecordedReports().clear();
  RecordedCaptions().clear();
  return reports;
}

// Lets queued reports through and returns them, emptying the record.
inline QStringList TakeReports() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  QStringList reports = RecordedReports();
  RecordedReports().clear();
  RecordedCaptions().clear();
  return reports;
}

// Each test program keeps its settings in a folder of its own, so that programs run side
// by side (ctest -j) never read or clear each other's remembered files and choices.
#define VELMORA_WINDOW_TEST_MAIN(TestClass)                                   \
  int main(int argc, char** argv) {                                           \
    QLocale::setDefault(QLocale::c());                                        \
    QStandardPaths::setTestModeEnabled(true);                                 \
    const QTemporaryDir settingsFolder;                                       \
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,         \
                       settingsFolder.path());                                \
    QSettings(kSettingsOrganisation, kSettingsApplication).clear();           \
    Application app(argc, argv);                                              \
    app.SetReporter([](const QString& caption, const QString& text) {         \
      RecordedCaptions().append(caption);                                     \
      RecordedReports().append(text);                                         \
    });                                                                       \
    TestClass test;                                                           \
    return QTest::qExec(&test, argc, argv);                                   \
  }
