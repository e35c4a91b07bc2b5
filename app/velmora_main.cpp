// velmora: the Square-of-Nine window.

#include <QGuiApplication>
#include <QIcon>

#include "application.h"
#include "form1.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  // The installed menu entry and icon: window managers match the window to them.
  QGuiApplication::setDesktopFileName("org.velmora.Velmora");
  QGuiApplication::setWindowIcon(QIcon::fromTheme("velmora"));
  TForm1 form;
  form.showMaximized();
  return app.exec();
}
