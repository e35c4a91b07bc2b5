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
    std::string shifted(text);
    if (offset > 0) shifted = RealToText(v + offset, decimalSeparator);
    if (offset < 0) shifted = RealToText((2 - Real(offset)) - v, decimalSeparator);
    return TextToReal(shifted, decimalSeparator) < 0 ? std::string("0") : shifted;
  });
}

}  // namespace velmora
