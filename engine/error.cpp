#include "engine/error.h"

namespace velmora {

std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

std::string InvalidRealMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string IndexOutOfBoundsMessage(long long index) {
  return "List index out of bounds (" + std::to_string(index) + ")";
}

std::string ReportText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned bytes, so that any non-ASCII ending also sorts after ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace velmora
