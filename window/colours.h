#pragma once
// The program's colour names on screen: fixed colours by their RGB values, system colours
// from the desktop's palette at the moment of painting.

#include <QColor>
#include <QPalette>

#include "cell_style.h"
#include "string_grid.h"

QColor ToQColor(velmora::Colour colour, const QPalette& palette);

// A selected cell's background: its own colour half way to the cells' highlight, under its
// own text colour, so that a selected text stays as legible as it was.
QColor Selected(const QColor& background);

// The square's own colours where no colouring rule draws a cell: the grid's, every
// picture's and the wheel's.
GridColours SquareColours();
