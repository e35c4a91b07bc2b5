/*
 * Posts one notification over the session bus and returns without waiting, so the caller never
 * learns whether it was shown.
 */
#include "support/desktop_notice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

void NotifyDesktop(const QString& summary, const QString& body) {
  const QString service = "org.freedesktop.Notifications";
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service)) return;
  QDBusMessage notify = QDBusMessage::createMethodCall(service, "/org/freedesktop/Notifications", service, "Notify");
  // The argument order and types form the call's signature: 0u replaces no earlier notice, and -1
  // leaves the expiry to the service.
  notify << QString("Velmora") << 0u << QString() << summary << body << QStringList() << QVariantMap() << -1;
  bus.call(notify, QDBus::NoBlock);  // the window goes on whatever the service answers
}
