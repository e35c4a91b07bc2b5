#pragma once
// Light and dark: the window follows the desktop's palette ("system") or uses a light or
// dark Fusion palette whatever the desktop says. The square itself is a document in the
// program's own colours: its cells are painted from one light palette in every theme, so
// its rings, cross and marks, and every picture, PDF and printout, look the same
// whatever the window around it looks like.

#include <QPalette>
#include <QString>
#include <optional>

enum class Theme { System, Light, Dark };

// "system", "light", "dark": the settings' and command's names.
QString ThemeKey(Theme theme);
std::optional<Theme> ThemeFromKey(const QString& key);

// Sets the application's style and palette. The first call remembers the desktop's own,
// which System brings back (and then follows as the desktop changes).
void ApplyTheme(Theme theme);

// The palette the square's system colours (the tool-tip and button colours, the
// highlight) are taken from.
const QPalette& CellPalette();
