#pragma once
// The program's colour names on screen: fixed colours by their RGB values, system colours
// from the desktop's palette at the moment of painting.

#include <QColor>
#include <QPalette>

#include "cell_style.h"

QColor ToQColor(velmora::Colour colour, const QPalette& palette);
