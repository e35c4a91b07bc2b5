#include "support/theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace {

QPalette LightPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  return fusion->standardPalette();
}

QPalette DarkPalette() {
  const QColor window(45, 45, 48);
  const QColor base(30, 30, 32);
  const QColor text(230, 230, 230);
  const QColor disabledText(128, 128, 128);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabledText);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(60, 60, 64));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, QColor(255, 80, 80));
  palette.setColor(QPalette::Light, QColor(80, 80, 84));
  palette.setColor(QPalette::Midlight, QColor(70, 70, 74));
  palette.setColor(QPalette::Mid, QColor(50, 50, 54));
  palette.setColor(QPalette::Dark, QColor(25, 25, 27));
  palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  palette.setColor(QPalette::Link, QColor(110, 170, 240));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  return palette;
}

}  // namespace

QString ThemeKey(Theme theme) {
  switch (theme) {
    case Theme::System: return "system";
    case Theme::Light: return "light";
    case Theme::Dark: return "dark";
  }
  return "system";
}

std::optional<Theme> ThemeFromKey(const QString& key) {
  for (Theme theme : {Theme::System, Theme::Light, Theme::Dark}) {
    if (key == ThemeKey(theme)) return theme;
  }
  return std::nullopt;
}

void ApplyTheme(Theme theme) {
  static const QString desktopStyle = QApplication::style()->name();
  if (theme == Theme::System) {
    QApplication::setStyle(desktopStyle);
    // A palette that sets no role takes every role from the desktop, now and after it changes.
    QApplication::setPalette(QPalette());
  } else {
    QApplication::setStyle("Fusion");
    QApplication::setPalette(theme == Theme::Dark ? DarkPalette() : LightPalette());
  }
}
