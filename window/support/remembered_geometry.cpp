#include "support/remembered_geometry.h"

#include <QEvent>
#include <QWidget>

#include "support/settings.h"

namespace {

class GeometryKeeper : public QObject {
 public:
  GeometryKeeper(QWidget* window, QString name) : QObject(window), window_(window), name_(std::move(name)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Hide) {
      Settings::SetGeometry(name_, window_->saveGeometry());
    }
    return false;
  }

 private:
  QWidget* window_;
  QString name_;
};

}  // namespace

void RememberGeometry(QWidget* window, const QString& name) {
  window->restoreGeometry(Settings::Geometry(name));
  window->installEventFilter(new GeometryKeeper(window, name));
}
