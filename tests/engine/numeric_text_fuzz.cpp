// libFuzzer target for the text conversions: any input must either convert or fail with
// its exact message, and what the writers produce must read back to the same text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "engine/error.h"
#include "engine/numeric_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// what() is a C string: a message holding a NUL byte shows up to that byte.
bool SameMessage(const velmora::Error& error, const std::string& message) {
  return std::strcmp(error.what(), message.c_str()) == 0;
}

void CheckInteger(std::string_view text) {
  const auto parsed = velmora::ParseInteger(text);
  try {
    const std::int32_t value = velmora::TextToInteger(text);
    Check(parsed && *parsed == value);
    Check(velmora::TextToInteger(velmora::IntegerToText(value)) == value);
  } catch (const velmora::Error& error) {
    Check(!parsed && SameMessage(error, velmora::InvalidIntegerMessage(text)));
  }
}

void CheckReal(std::string_view text, char separator) {
  const auto parsed = velmora::ParseReal(text, separator);
  try {
    const velmora::Real value = velmora::TextToReal(text, separator);
    Check(parsed.has_value());
    const std::string written = velmora::RealToText(value, separator);
    Check(velmora::RealToText(velmora::TextToReal(written, separator), separator) == written);
  } catch (const velmora::Error& error) {
    Check(!parsed && SameMessage(error, velmora::InvalidRealMessage(text)));
  }
}

void CheckDate(std::string_view text) {
  try {
    const double day = velmora::DateTextToJulianDay(text);
    velmora::JulianDayToDateText(day);
    velmora::JulianDayToShortDate(day);
  } catch (const velmora::Error&) {
    // Unreadable and oversized dates are reported, never a crash.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckInteger(text);
  CheckReal(text, '.');
  CheckReal(text, ',');
  CheckDate(text);
  return 0;
}
