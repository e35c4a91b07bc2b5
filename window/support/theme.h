#pragma once
// Light and dark: the window follows the desktop's palette ("system") or uses a light or
// dark Fusion palette whatever the desktop says. The square itself keeps its own colours
// in every theme (paint/square_colours.h).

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
