#pragma once
// Numbers cross between fields and cells as texts. These routines read, write and round
// them. Failures raise Error with the exact message the user sees.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/real.h"

namespace velmora {

// Decimal digits, "-" before negatives, no leading zeros: -42 -> "-42".
std::string IntegerToText(std::int64_t value);
// The same text appended to out, for callers that build one text from several numbers.
void AppendIntegerText(std::string& out, std::int64_t value);

// Text to a 32-bit integer: leading spaces, an optional "+" or "-", then decimal digits
// (-2147483648 to 2147483647) or "$", "x" or "0x" and at most 8 significant hexadecimal
// digits in two's complement ("$FFFFFFFF" -> -1). Anything else, a trailing space
// included, fails.
std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept;
// As ParseInteger; raises "'%s' is not a valid integer value" on failure.
std::int32_t TextToInteger(std::string_view text);

// Text to a real: spaces on either side, an optional sign, digits with an optional
// decimal separator and fraction digits (at least one digit or the separator), then an
// optional "E"/"e" with an optional sign and digits. "inf", "nan", hexadecimal floats and
// values beyond the real range fail; values too small for it read as zero or subnormal.
std::optional<Real> ParseReal(std::string_view text, char decimalSeparator = '.') noexcept;
// As ParseReal; raises "'%s' is not a valid floating point value" on failure.
Real TextToReal(std::string_view text, char decimalSeparator = '.');

// A text of 1 to 18 decimal digits and nothing else ("0042" -> 42), the cells' common case,
// which the relabellings work on in integers; empty for any other text. ParseReal reads
// such a text as exactly this value.
std::optional<std::int64_t> PlainDigits(std::string_view text) noexcept;
// The same with an optional "-" before the digits ("-0042" -> -42), as ParseReal reads it.
std::optional<std::int64_t> SignedDigits(std::string_view text) noexcept;

// A real as 15 significant digits, halves away from zero, trailing zeros dropped:
// 3363 -> "3363", 0.5 -> "0.5", 0.0001 -> "0.0001", 1e15 -> "1E15", 1e-5 -> "1E-5",
// 1234567890123456 -> "1.23456789012346E15". The exact binary value is rounded once:
// 1.0000000000000049999 -> "1".
std::string RealToText(Real value, char decimalSeparator = '.');
// The same text appended to out.
void AppendRealText(std::string& out, Real value, char decimalSeparator = '.');
// AppendRealText of a whole value, without real arithmetic below 10^15.
void AppendWholeText(std::string& out, std::int64_t value, char decimalSeparator = '.');

// Nearest integer, halves to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Outside the 64-bit range: "Invalid floating point operation".
std::int64_t RoundHalfEven(Real value);
// Toward zero; outside the 64-bit range: "Invalid floating point operation".
std::int64_t TruncateToInteger(Real value);
// Whole part toward zero, as a real: -2.7 -> -2.
Real WholePart(Real value);
// value - WholePart(value), with the sign of value: -2.75 -> -0.75.
Real FractionalPart(Real value);
// Square root at full real precision; a negative value: "Invalid floating point operation".
Real SquareRoot(Real value);

}  // namespace velmora
