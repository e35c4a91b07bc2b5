// velmora: the Square-of-Nine window.

#include "application.h"
#include "form1.h"

int main(int argc, char** argv) {
  Application app(argc, argv);
  TForm1 form;
  form.showMaximized();
  return app.exec();
}
