#pragma once
// The square's colours, the same on screen, in pictures, on pages and in the wheel: the
// colouring rules' colour names as fixed RGB values, and the system colours (tool tips,
// buttons, the highlight) from one light palette, whatever the window's theme, so that
// the square is a document in colours of its own.

#include <QColor>
#include <QPalette>

#include "engine/cell_style.h"
#include "grid/grid_colours.h"

// The colour of the grid's cells where no colouring rule draws them.
inline constexpr velmora::Colour kGridColour = velmora::Colour::clSilver;

// The palette the square's system colours are taken from: Fusion's light palette.
const QPalette& CellPalette();

QColor ToQColor(velmora::Colour colour, const QPalette& palette);

// A selected cell's background: its own colour half way to the cells' highlight, under its
// own text colour, so that a selected text stays as legible as it was.
QColor Selected(const QColor& background);

// The square's own colours where no colouring rule draws a cell: the grid's, every
// picture's and the wheel's.
GridColours SquareColours();
