#pragma once
// Dates: every spiral number n becomes the short date (n - 1) steps after a start day.

#include <string_view>

#include "cell_matrix.h"

namespace velmora {

// 7 when counting in weeks (which wins when both boxes are checked), else 1: with neither
// box checked the spiral counts in days.
int DateStepDays(bool weeks);

// Rewrites each cell value n as JulianDayToShortDate((n - 1) * stepDays + startDay).
void ProjectDates(CellMatrix& matrix, double startDay, int stepDays, char decimalSeparator = '.');

}  // namespace velmora
