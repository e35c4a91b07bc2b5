#pragma once
// What Velmora remembers between runs, typed: QSettings under the organisation and
// application "Velmora" (~/.config/Velmora/Velmora.conf on Linux). Every read and write of
// it goes through here, each value under one key.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "support/theme.h"

inline constexpr const char* kSettingsOrganisation = "Velmora";
inline constexpr const char* kSettingsApplication = "Velmora";

class Settings {
 public:
  // A window's place and size, by the window's name ("window", "levels", "find",
  // "squaring"); empty until it was first closed.
  static QByteArray Geometry(const QString& window);
  static void SetGeometry(const QString& window, const QByteArray& geometry);
  // The workspaces opened or saved last, newest first.
  static QStringList RecentWorkspaces();
  static void SetRecentWorkspaces(const QStringList& paths);
  // View > Theme: "system", "light" or "dark" under view/theme.
  static Theme ChosenTheme();
  static void SetChosenTheme(Theme theme);
  // File > Fit square to one page, for the PDF and the printer.
  static bool FitsToPage();
  static void SetFitsToPage(bool fits);
  // File > Reopen the last workspace at start: off until the user turns it on.
  static bool ReopensLastWorkspace();
  static void SetReopensLastWorkspace(bool reopens);
  // View > Fit cells after a relabel: on until the user turns it off.
  static bool FitsCellsAfterRelabel();
  static void SetFitsCellsAfterRelabel(bool fits);
  // The folder a file dialog of this kind ("workspace", "export", "picture", "pdf") last
  // used; the home folder at first.
  static QString Folder(const QString& dialog);
  static void SetFolder(const QString& dialog, const QString& folder);
  // A view's own remembered choice, under its key ("wheel/rings"): otherwise until one is
  // written. The view checks what it reads.
  static QVariant ViewChoice(const QString& key, const QVariant& otherwise);
  static void SetViewChoice(const QString& key, const QVariant& value);
};
