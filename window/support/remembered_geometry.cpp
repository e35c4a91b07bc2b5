#include "support/remembered_geometry.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

#include "support/settings.h"

namespace {

class GeometryKeeper : public QObject {
 public:
  GeometryKeeper(QWidget* window, const char* settingsKey) : QObject(window), window_(window), key_(settingsKey) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Hide) {
      QSettings(kSettingsOrganisation, kSettingsApplication).setValue(key_, window_->saveGeometry());
    }
    return false;
  }

 private:
  QWidget* window_;
  const char* key_;
};

}  // namespace

void RememberGeometry(QWidget* window, const char* settingsKey) {
  window->restoreGeometry(QSettings(kSettingsOrganisation, kSettingsApplication).value(settingsKey).toByteArray());
  window->installEventFilter(new GeometryKeeper(window, settingsKey));
}
