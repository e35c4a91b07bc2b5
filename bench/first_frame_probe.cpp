// The program's start-up as app/velmora_main.cpp runs it, ending at its first painted
// grid frame: it prints "painted" and quits. window_bench times it from process start.

#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "main/application.h"
#include "main/main_window.h"

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) return false;
    done_ = true;
    // Let the paint finish, then report it.
    QTimer::singleShot(0, [] {
      std::puts("painted");
      std::fflush(stdout);
      QCoreApplication::quit();
    });
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Application app(argc, argv);
  MainWindow form;
  FirstPaint probe;
  form.Grid().viewport()->installEventFilter(&probe);
  form.showMaximized();
  return app.exec();
}
