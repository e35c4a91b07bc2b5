#include "centre_offset.h"

#include <string>

#include "numeric_text.h"
#include "relabel_cells.h"

namespace velmora {

std::int32_t CentreOffset(std::string_view centreText, bool down, char decimalSeparator) {
  const Real x = TextToReal(centreText, decimalSeparator);
  const auto offset = static_cast<std::uint32_t>(RoundHalfEven(x - 1));  // low 32 bits
  return static_cast<std::int32_t>(down ? 0u - offset : offset);
}

void ApplyCentreOffset(CellMatrix& matrix, std::int32_t offset, char decimalSeparator) {
  RelabelCells(matrix, [=](std::string_view text, std::string& out) {
    // Plain digits: the same arithmetic, exact in integers (no value is negative).
    if (const auto v = PlainDigits(text)) {
      const std::int64_t shifted = offset >= 0 ? *v + offset : (2 - std::int64_t{offset}) - *v;
      if (offset == 0) {
        out = text;
      } else if (shifted < 0) {
        out = "0";
      } else {
        AppendWholeText(out, shifted, decimalSeparator);
      }
      return;
    }
    const Real v = TextToReal(text, decimalSeparator);
    if (offset == 0) {
      out = v < 0 ? std::string_view("0") : text;
      return;
    }
    const Real shifted = offset > 0 ? v + offset : (2 - Real(offset)) - v;
    // The text of a value reads back with the value's sign, so the sign decides directly.
    if (shifted < 0) {
      out = "0";
    } else {
      AppendRealText(out, shifted, decimalSeparator);
    }
  });
}

}  // namespace velmora
