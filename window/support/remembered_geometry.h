#pragma once
// A window that opens where and as large as it was when last hidden, in this run or an
// earlier one.

#include <QString>

class QWidget;

// Restores the window's geometry kept under its name ("levels") now, and keeps it there
// each time the window is hidden.
void RememberGeometry(QWidget* window, const QString& name);
