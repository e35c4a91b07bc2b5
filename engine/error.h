#pragma once
// Every failure of the system is an Error carrying the exact text the user is shown.

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The messages raised by the arithmetic.
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kOverflow = "Floating point overflow";

// "'abc' is not a valid integer value" and its floating point twin.
std::string InvalidIntegerMessage(std::string_view text);
std::string InvalidRealMessage(std::string_view text);
// "List index out of bounds (-1)".
std::string IndexOutOfBoundsMessage(long long index);

// The text an error report shows: the message, with a full stop added when its last
// character sorts after "." ("... value" -> "... value.", "... (-1)" stays as it is).
std::string ReportText(std::string_view message);

}  // namespace velmora
