#pragma once
// Center: shifts the spiral so that its centre shows a chosen number, counting up or down.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora {

// The offset for the text typed as the centre number: RoundHalfEven(x - 1), negated when
// counting down ("1553" -> 1552, "1553.5" -> 1552, "0" -> -1). An unreadable text raises
// its conversion error.
std::int32_t CentreOffset(std::string_view centreText, bool down, char decimalSeparator = '.');

// The text of spiral number n shifted by offset a: n + a (a >= 0) or (2 - a) - n (a < 0),
// "0" where that is negative. On the spiral the centre then shows |a| + 1 and the numbers
// run up or down from it. Writes at most 11 bytes into out; returns their count.
std::size_t WriteCentredNumber(char* out, std::uint32_t n, std::int32_t offset);

}  // namespace velmora
