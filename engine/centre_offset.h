#pragma once
// Center: shifts the spiral so that its centre shows a chosen number, counting up or down.

#include <cstdint>
#include <string_view>

#include "cell_matrix.h"

namespace velmora {

// The offset for the text typed as the centre number: RoundHalfEven(x - 1), negated when
// counting down ("1553" -> 1552, "1553.5" -> 1552, "0" -> -1). An unreadable text raises
// its conversion error.
std::int32_t CentreOffset(std::string_view centreText, bool down, char decimalSeparator = '.');

// Every cell value v becomes v + a (a > 0) or (2 - a) - v (a < 0); a negative result shows
// "0". On the spiral the centre then shows |a| + 1 and the numbers run up or down from it.
void ApplyCentreOffset(CellMatrix& matrix, std::int32_t offset, char decimalSeparator = '.');

}  // namespace velmora
