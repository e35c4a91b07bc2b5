#pragma once
// The colours of the grid's own drawing, and a frame drawn just inside a cell: what the
// grid, its pictures and the wheel paint with, apart from the grid widget itself.

#include <QColor>

struct GridColours {
  QColor background{192, 192, 192};  // cells and the area past the last column and row
  QColor lines{128, 128, 128};       // the one-pixel lines between cells
  QColor text{0, 0, 0};              // a cell's text as the grid draws it
  QColor highlight{0, 0, 128};       // a selected cell's background
  QColor highlightedText{255, 255, 255};
  QColor focus{0, 0, 0};             // the dotted rectangle of the current cell
};

// A frame drawn just inside a cell, over its painting.
struct CellFrame {
  QColor colour;
  int width = 2;  // pixels
};
