#pragma once
// Where Velmora keeps what it remembers between runs: QSettings under the organisation
// and application "Velmora" (~/.config/Velmora/Velmora.conf on Linux), with these keys.

#include <QSettings>
#include <QString>

inline constexpr const char* kSettingsOrganisation = "Velmora";
inline constexpr const char* kSettingsApplication = "Velmora";

inline constexpr const char* kGeometryKey = "window/geometry";
inline constexpr const char* kRecentKey = "workspaces/recent";
inline constexpr const char* kThemeKey = "view/theme";
inline constexpr const char* kLevelsGeometryKey = "levels/geometry";
inline constexpr const char* kFindGeometryKey = "find/geometry";
inline constexpr const char* kSquaringGeometryKey = "squaring/geometry";
inline constexpr const char* kFitToPageKey = "pages/fitToPage";

// The folder a file dialog of this kind ("workspace", "export", "picture", "pdf") last used.
inline QString FolderKey(const QString& dialog) { return "folders/" + dialog; }

// The wheel's choices a new window starts from: the last made.
inline constexpr const char* kWheelRingsKey = "wheel/rings";
inline constexpr const char* kWheelZeroKey = "wheel/zero";
inline constexpr const char* kWheelClockwiseKey = "wheel/clockwise";

// File > Fit square to one page, for the PDF and the printer.
inline bool FitsToPage() { return QSettings(kSettingsOrganisation, kSettingsApplication).value(kFitToPageKey, false).toBool(); }
