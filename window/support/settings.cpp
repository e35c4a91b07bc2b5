#include "support/settings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

#include "engine/error.h"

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

WheelChoices Settings::StartingWheel() {
  WheelChoices choices;
  choices.rings = std::clamp(Read("wheel/rings", choices.rings).toInt(), 1, kMostWheelRings);
  try {
    choices.orientation.zero = velmora::WheelZeroNamed(Read("wheel/zero", "left").toString().toStdString());
  } catch (const velmora::Error&) {
    choices.orientation.zero = velmora::WheelZero::Left;  // a setting from elsewhere: the grid's own
  }
  choices.orientation.clockwise = Read("wheel/clockwise", true).toBool();
  return choices;
}

void Settings::SetStartingWheel(const WheelChoices& choices) {
  // Called with every change of the wheel, a drag's included: written only when it differs.
  const WheelChoices starting = StartingWheel();
  if (starting.rings == choices.rings && starting.orientation == choices.orientation) return;
  Write("wheel/rings", choices.rings);
  Write("wheel/zero", QString::fromUtf8(velmora::WheelZeroName(choices.orientation.zero).data()));
  Write("wheel/clockwise", choices.orientation.clockwise);
}
