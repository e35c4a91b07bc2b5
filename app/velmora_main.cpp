// velmora: the Square-of-Nine window. "velmora FILE.velmora" opens a workspace.

#include <QGuiApplication>
#include <QIcon>
#include <QSettings>

#include "main/application.h"
#include "main/main_window.h"
#include "support/settings.h"
#include "support/theme.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  // The installed menu entry and icon: window managers match the window to them.
  QGuiApplication::setDesktopFileName("org.velmora.Velmora");
  QGuiApplication::setWindowIcon(QIcon::fromTheme("velmora"));
  ApplyTheme(Settings::ChosenTheme());

  MainWindow window;
  window.restoreGeometry(Settings::Geometry("window"));
  window.showMaximized();
  window.OpenAtStart(QCoreApplication::arguments().mid(1));
  return app.exec();
}
