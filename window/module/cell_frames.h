#pragma once
// The frames drawn over cells, each kind in a colour that no colouring rule uses, so that
// a framed cell still shows its own colours and a found cell never looks like a mark; and
// which wins where a cell has several: the lowest rank.

#include <QColor>

#include "grid/grid_colours.h"

// The cells of an overlay, and the cell of the level chosen in the levels window.
inline const CellFrame kOverlayFrame{QColor(255, 0, 255), 2};
// The cells that show the text Edit > Find searched for. (The number of "Find A Number:"
// keeps the colouring rules' lime, which a mark shares; a found cell is framed.)
inline const CellFrame kFoundFrame{QColor(255, 128, 0), 2};
// The match that Find went to last.
inline const CellFrame kCurrentFoundFrame{QColor(255, 128, 0), 3};
// The cells under the arms turned over the wheel.
inline const CellFrame kArmFrame{QColor(0, 90, 255), 2};
// The chart's chosen pivot's cell, and the other pivots' cells.
inline const CellFrame kChosenPivotFrame{QColor(255, 200, 0), 3};
inline const CellFrame kPivotFrame{QColor(0, 170, 170), 2};

// The ranks of the frames, the first winning.
enum class FrameRank { CurrentFound, Overlay, Found, Arm, Body, Pivot };

struct RankedFrame {
  FrameRank rank;
  CellFrame frame;
};
