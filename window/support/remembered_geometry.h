#pragma once
// A window that opens where and as large as it was when last hidden, in this run or an
// earlier one.

class QWidget;

// Restores the window's geometry from the settings key now and saves it there each time
// the window is hidden.
void RememberGeometry(QWidget* window, const char* settingsKey);
