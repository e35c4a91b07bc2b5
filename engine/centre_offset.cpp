#include "engine/centre_offset.h"

#include <charconv>

#include "engine/numeric_text.h"

namespace velmora {

std::int32_t CentreOffset(std::string_view centreText, bool down, char decimalSeparator) {
  const Real x = TextToReal(centreText, decimalSeparator);
  const auto offset = static_cast<std::uint32_t>(RoundHalfEven(x - 1));  // low 32 bits
  return static_cast<std::int32_t>(down ? 0u - offset : offset);
}

std::size_t WriteCentredNumber(char* out, std::uint32_t n, std::int32_t offset) {
  // Below 2^32 + 2^31 + 2 either way: exact in 64-bit integers, whose text is the real's.
  const std::int64_t shifted = offset >= 0 ? std::int64_t{n} + offset : (2 - std::int64_t{offset}) - n;
  if (shifted < 0) {
    *out = '0';
    return 1;
  }
  return static_cast<std::size_t>(std::to_chars(out, out + 11, shifted).ptr - out);
}

}  // namespace velmora
