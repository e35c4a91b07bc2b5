#pragma once
// A desktop notification through the freedesktop notification service on the session's
// D-Bus, where one runs; nothing where none does (the window says it too).

#include <QString>

void NotifyDesktop(const QString& summary, const QString& body);
