#include "centre_offset.h"

#include <string>

#include "numeric_text.h"

namespace velmora {

std::int32_t CentreOffset(std::string_view centreText, bool down, char decimalSeparator) {
  const Real x = TextToReal(centreText, decimalSeparator);
  const auto offset = static_cast<std::uint32_t>(RoundHalfEven(x - 1));  // low 32 bits
  return static_cast<std::int32_t>(down ? 0u - offset : offset);
}

void ApplyCentreOffset(CellMatrix& matrix, std::int32_t offset, char decimalSeparator) {
  matrix.RewriteCells([=](std::string_view text) {
    const Real v = TextToReal(text, decimalSeparator);
    if (offset == 0) return v < 0 ? std::string("0") : std::string(text);
    const Real shifted = offset > 0 ? v + offset : (2 - Real(offset)) - v;
    // The text of a value reads back with the value's sign, so the sign decides directly.
    return shifted < 0 ? std::string("0") : RealToText(shifted, decimalSeparator);
  });
}

}  // namespace velmora
