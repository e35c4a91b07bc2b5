#include "support/settings.h"

#include <QDir>
#include <QSettings>

namespace {

QVariant Read(const QString& key, const QVariant& otherwise = {}) {
  return QSettings(kSettingsOrganisation, kSettingsApplication).value(key, otherwise);
}

void Write(const QString& key, const QVariant& value) {
  QSettings(kSettingsOrganisation, kSettingsApplication).setValue(key, value);
}

}  // namespace

QByteArray Settings::Geometry(const QString& window) { return Read(window + "/geometry").toByteArray(); }
void Settings::SetGeometry(const QString& window, const QByteArray& geometry) { Write(window + "/geometry", geometry); }

QStringList Settings::RecentWorkspaces() { return Read("workspaces/recent").toStringList(); }
void Settings::SetRecentWorkspaces(const QStringList& paths) { Write("workspaces/recent", paths); }

Theme Settings::ChosenTheme() { return ThemeFromKey(Read("view/theme").toString()).value_or(Theme::System); }
void Settings::SetChosenTheme(Theme theme) { Write("view/theme", ThemeKey(theme)); }

bool Settings::FitsToPage() { return Read("pages/fitToPage", false).toBool(); }
void Settings::SetFitsToPage(bool fits) { Write("pages/fitToPage", fits); }

bool Settings::ReopensLastWorkspace() { return Read("workspaces/reopenAtStart", false).toBool(); }
void Settings::SetReopensLastWorkspace(bool reopens) { Write("workspaces/reopenAtStart", reopens); }

bool Settings::FitsCellsAfterRelabel() { return Read("view/fitCellsAfterRelabel", true).toBool(); }
void Settings::SetFitsCellsAfterRelabel(bool fits) { Write("view/fitCellsAfterRelabel", fits); }

QString Settings::Folder(const QString& dialog) { return Read("folders/" + dialog, QDir::homePath()).toString(); }
void Settings::SetFolder(const QString& dialog, const QString& folder) { Write("folders/" + dialog, folder); }

QVariant Settings::ViewChoice(const QString& key, const QVariant& otherwise) { return Read(key, otherwise); }
void Settings::SetViewChoice(const QString& key, const QVariant& value) { Write(key, value); }
